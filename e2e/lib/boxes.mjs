// The page's own message and question boxes (outside the window), answered as a test scripts them.
// Answers the page's own boxes in order (true = OK) and records what each one said.
export function answerBoxes(page) {
  const answers = [];
  const seen = [];
  page.on("dialog", async (dialog) => {
    seen.push({ type: dialog.type(), text: dialog.message() });
    if (dialog.type() === "confirm" && answers.shift() === true) await dialog.accept();
    else if (dialog.type() === "alert") await dialog.accept();
    else await dialog.dismiss();
  });
  return {
    seen,
    answer: (...next) => answers.push(...next),
    // Waits until `count` boxes were shown in all, then hands back the new ones.
    async take(count) {
      for (let i = 0; i < 100 && seen.length < count; i++) await page.waitForTimeout(50);
      return seen.splice(0, seen.length);
    },
  };
}
