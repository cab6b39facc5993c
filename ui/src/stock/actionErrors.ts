import { errorText, isUserRefusal } from "../api";
import { showMessage } from "../common";

// A refusal of the core is shown as its French text stands; anything else is written to the
// console and the user reads the action's fixed message.
export function reportActionFailure(error: unknown, fixedMessage: string, show: (text: string) => void = (text) => void showMessage(text)) {
  if (isUserRefusal(error)) {
    show(error.message);
    return;
  }
  console.error(`${fixedMessage} ${errorText(error)}`);
  show(fixedMessage);
}
