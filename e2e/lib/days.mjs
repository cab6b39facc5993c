// Days as the page's date fields show and take them: JJ/MM/AAAA, whatever the browser's language.
//
//   await form.getByLabel("Date").fill(frenchDay("2025-12-20"));   // types 20/12/2025

// JJ/MM/AAAA of a YYYY-MM-DD day.
export function frenchDay(isoDay) {
  const [year, month, day] = isoDay.split("-");
  return `${day}/${month}/${year}`;
}
