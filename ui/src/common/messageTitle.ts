// The title of the host's native boxes, and the first line of the page's own boxes.
export const MESSAGE_TITLE = "MESSAGE IMPORTANT";

// What the page's own alert and confirmation boxes show: the title, a blank line, the text.
export function fallbackBoxText(text: string): string {
  return `${MESSAGE_TITLE}\n\n${text}`;
}
