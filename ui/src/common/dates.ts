// Instants as the core sends them (ISO 8601 texts), the shop's date texts, and the date-field
// conventions: a date field holds a calendar day, defaults to today's UTC day, stores 00:00 UTC of
// the chosen day, and compares with stored instants over the local day that contains that instant.

function isValidDay(year: number, month: number, day: number): boolean {
  if (month < 1 || month > 12 || day < 1) return false;
  const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
  const daysInMonth = [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1] ?? 0;
  return day <= daysInMonth;
}

function utcMs(year: number, month: number, day: number): number {
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day);
  return date.getTime();
}

function localMs(year: number, month: number, day: number, clockMs = 0): number {
  const date = new Date(0);
  date.setFullYear(year, month - 1, day);
  date.setHours(0, 0, 0, clockMs);
  return date.getTime();
}

const ISO_PATTERN =
  /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?(Z|[+-]\d{2}:?\d{2})?)?$/;

// Reads a day (taken as 00:00 UTC) or a date-time with optional seconds, fraction and zone (none
// means local time). A day that does not exist, such as 30 February, is unreadable rather than
// silently moved into the next month.
export function parseInstant(text: string): Date | undefined {
  const match = ISO_PATTERN.exec(text);
  if (!match) return undefined;
  const [, y, mo, d, h, mi, s, fraction, zone] = match;
  const year = Number(y);
  const month = Number(mo);
  const day = Number(d);
  if (!isValidDay(year, month, day)) return undefined;
  if (h === undefined) return new Date(utcMs(year, month, day));
  const hour = Number(h);
  const minute = Number(mi);
  const second = Number(s ?? 0);
  const millis = fraction ? Number(fraction.slice(0, 3).padEnd(3, "0")) : 0;
  if (hour > 24 || minute > 59 || second > 59 || (hour === 24 && (minute || second || millis))) return undefined;
  const clockMs = ((hour * 60 + minute) * 60 + second) * 1000 + millis;
  if (zone === undefined) return new Date(localMs(year, month, day, clockMs));
  if (zone === "Z") return new Date(utcMs(year, month, day) + clockMs);
  const sign = zone.startsWith("-") ? -1 : 1;
  const digits = zone.slice(1).replace(":", "");
  const offsetMs = sign * (Number(digits.slice(0, 2)) * 60 + Number(digits.slice(2))) * 60_000;
  return new Date(utcMs(year, month, day) + clockMs - offsetMs);
}

function toDate(value: unknown): Date | undefined {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? undefined : value;
  if (typeof value === "number") {
    const date = new Date(value);
    return Number.isNaN(date.getTime()) ? undefined : date;
  }
  if (typeof value === "string" && value !== "") return parseInstant(value);
  return undefined;
}

const two = (n: number) => String(n).padStart(2, "0");

// 14/12/2025 09:05 in the machine's local time; "-" for an absent or unreadable value.
export function formatDateTime(value: Date | string | number | null | undefined): string {
  const date = toDate(value);
  if (!date) return "-";
  return `${formatShortDate(date)} ${two(date.getHours())}:${two(date.getMinutes())}`;
}

// 14/12/2025 09:05:07 in the machine's local time; undefined for an absent or unreadable value.
export function formatDateTimeWithSeconds(value: unknown): string | undefined {
  const date = toDate(value);
  if (!date) return undefined;
  return `${formatDateTime(date)}:${two(date.getSeconds())}`;
}

// 14/12/2025 in local time; "-" for an absent or unreadable value.
export function formatShortDate(value: Date | string | number | null | undefined): string {
  const date = toDate(value);
  if (!date) return "-";
  return `${two(date.getDate())}/${two(date.getMonth() + 1)}/${String(date.getFullYear()).padStart(4, "0")}`;
}

// The UTC day of an instant, as YYYY-MM-DD (how a stored day is shown back in a date field).
export function utcDayOf(value: Date | string | number): string {
  const date = toDate(value);
  if (!date) return "";
  return date.toISOString().slice(0, 10);
}

// Today's UTC day, the default of every date field. East of UTC this is still yesterday from
// local midnight until UTC midnight; the shop's records have always been dated this way.
export function todayUtcDay(now: Date = new Date()): string {
  return now.toISOString().slice(0, 10);
}

// 00:00 UTC of a chosen day, as the ISO text the core stores; undefined for a malformed day.
export function utcDayStartIso(day: string): string | undefined {
  if (day.length !== 10) return undefined;
  return parseInstant(day)?.toISOString();
}

export interface LocalDayBounds {
  start: string;
  end: string;
}

// The first and last millisecond of the local day that contains 00:00 UTC of the chosen day.
export function localDayBounds(day: string): LocalDayBounds | undefined {
  const iso = utcDayStartIso(day);
  if (!iso) return undefined;
  const midnight = new Date(iso);
  const y = midnight.getFullYear();
  const m = midnight.getMonth() + 1;
  const d = midnight.getDate();
  const start = localMs(y, m, d);
  const next = localMs(y, m, d + 1);
  return { start: new Date(start).toISOString(), end: new Date(next - 1).toISOString() };
}
