// The texts of the page's own date and time fields. A day is typed and shown as JJ/MM/AAAA and a
// time as HH:MM on the 24-hour clock, whatever language the machine or the browser speaks (the web
// view's own fields follow it and show 12/16/2026 or 08:00 PM on an English system). Their values
// keep the forms of the web view's fields, YYYY-MM-DD and HH:MM, so the screens read them as before.
import { parseInstant } from "../common/dates";

export interface FieldForm {
  // The digits of each part, in the order they are typed.
  parts: readonly number[];
  separator: string;
  placeholder: string;
  // What the user has to type, said when a text cannot be read.
  invalidText: string;
  missingText: string;
  // The value of a complete text; "" for an empty text; undefined for a text that is not (yet) one.
  toValue: (text: string) => string | undefined;
  // The text that shows a value; "" for a value it cannot show.
  toText: (value: string) => string;
}

const pad = (digits: string) => digits.padStart(2, "0");

export const DAY_FORM: FieldForm = {
  parts: [2, 2, 4],
  separator: "/",
  placeholder: "JJ/MM/AAAA",
  invalidText: "Date invalide : saisissez le jour, le mois et l'année (JJ/MM/AAAA).",
  missingText: "Veuillez saisir la date (JJ/MM/AAAA).",
  toValue(text) {
    if (text === "") return "";
    const match = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/.exec(text);
    if (!match) return undefined;
    const [, day = "", month = "", year = ""] = match;
    const value = `${year}-${pad(month)}-${pad(day)}`;
    // 31/02 and 00/05 are not days; the shared reading refuses them.
    return parseInstant(value) ? value : undefined;
  },
  toText(value) {
    const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value);
    return match ? `${match[3]}/${match[2]}/${match[1]}` : "";
  },
};

export const TIME_FORM: FieldForm = {
  parts: [2, 2],
  separator: ":",
  placeholder: "HH:MM",
  invalidText: "Heure invalide : saisissez l'heure et les minutes (HH:MM, de 00:00 à 23:59).",
  missingText: "Veuillez saisir l'heure (HH:MM).",
  toValue(text) {
    if (text === "") return "";
    const match = /^(\d{1,2}):(\d{2})$/.exec(text);
    if (!match) return undefined;
    const [, hour = "", minute = ""] = match;
    return Number(hour) <= 23 && Number(minute) <= 59 ? `${pad(hour)}:${minute}` : undefined;
  },
  toText(value) {
    return /^\d{2}:\d{2}/.test(value) ? value.slice(0, 5) : "";
  },
};

// The text as it is typed: digits fill the parts in turn, any other character closes the part
// being typed, and typing forward past a full part puts the separator in, so that 16122026 and
// 16/12/2026 both read 16/12/2026 and 1/5/2026 stays as typed. Deleting never adds anything back.
export function maskedText(typed: string, previous: string, form: FieldForm): string {
  const parts = [""];
  for (const character of typed) {
    const index = parts.length - 1;
    const part = parts[index] ?? "";
    const room = form.parts[index] ?? 0;
    const last = index + 1 >= form.parts.length;
    if (character >= "0" && character <= "9") {
      if (part.length < room) parts[index] = part + character;
      else if (!last) parts.push(character);
    } else if (part !== "" && !last) {
      parts.push("");
    }
  }
  const index = parts.length - 1;
  const full = (parts[index] ?? "").length === form.parts[index];
  if (typed.length > previous.length && full && index + 1 < form.parts.length) parts.push("");
  return parts.join(form.separator);
}
