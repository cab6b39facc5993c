// The page's own message and question boxes in a browser, answered in order and recorded.
//
//   const boxes = answerBoxes(page);
//   boxes.answer(true);                 // the next confirm is accepted (false, or none: dismissed)
//   await boxes.take(2, "saving");      // the two boxes shown so far, or a failure naming the step
import { STEP_LIMIT_MS, until } from "./limits.mjs";

// How the page's boxes begin, before their own text.
export const BOX_TITLE = "MESSAGE IMPORTANT\n\n";

// A box's own text, without the title.
export function boxText(message) {
  return message.startsWith(BOX_TITLE) ? message.slice(BOX_TITLE.length) : message;
}

// Hands every box the page shows to `record` as [type, own text], and accepts it unless
// `accepts()` says no to a confirmation.
export function recordBoxes(page, record, accepts = () => true) {
  page.on("dialog", async (dialog) => {
    record([dialog.type(), boxText(dialog.message())]);
    if (dialog.type() === "confirm" && !accepts()) await dialog.dismiss();
    else await dialog.accept();
  });
}

export function answerBoxes(page, { timeoutMs = STEP_LIMIT_MS } = {}) {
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
    // Waits until `count` boxes were shown in all, then hands them over.
    async take(count, name = "boxes") {
      try {
        await until(`${name}: ${count} boxes shown`, () => seen.length >= count, timeoutMs, 50);
      } catch (error) {
        error.message += `; seen: ${JSON.stringify(seen)}`;
        throw error;
      }
      return seen.splice(0, seen.length);
    },
  };
}
