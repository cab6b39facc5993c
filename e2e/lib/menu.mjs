// Opens a screen from the main menu by the exact text of its button and, when its heading is
// given, waits until the screen shows it.
//
//   await openScreen(page, "Inventaire", "INVENTAIRE KORALIS");
export async function openScreen(page, label, heading, waitOptions) {
  await page.getByRole("navigation", { name: "Menu principal" }).getByRole("button", { name: label, exact: true }).click();
  if (heading) await page.getByRole("heading", { level: 1, name: heading }).waitFor(waitOptions);
}
