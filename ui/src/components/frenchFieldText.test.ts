import { describe, expect, it } from "vitest";
import { DAY_FORM, TIME_FORM, maskedText } from "./frenchFieldText";

describe("the French day field's text", () => {
  // Catches: a day read in the American order, a day that does not exist (31/02, 29/02 of a
  // common year, month 13) taken as one, a text still being typed taken as a day, a short day or
  // month not padded in the value.
  it.each([
    ["16/12/2026", "2026-12-16"],
    ["1/5/2026", "2026-05-01"],
    ["29/02/2028", "2028-02-29"],
    ["", ""],
    ["29/02/2026", undefined],
    ["31/04/2026", undefined],
    ["12/13/2026", undefined],
    ["00/05/2026", undefined],
    ["16/12/26", undefined],
    ["16/12", undefined],
  ])("%j reads %j", (text, value) => {
    expect(DAY_FORM.toValue(text)).toBe(value);
  });

  // Catches: a value shown in the American or ISO order, a value the field cannot show turned
  // into a wrong day instead of an empty field.
  it.each([
    ["2026-12-16", "16/12/2026"],
    ["2026-01-05", "05/01/2026"],
    ["", ""],
    ["2026-12-16T00:00:00.000Z", ""],
  ])("%j shows %j", (value, text) => {
    expect(DAY_FORM.toText(value)).toBe(text);
  });
});

describe("the French time field's text", () => {
  // Catches: a 12-hour clock, an hour past 23 or minutes past 59 taken as a time, an hour typed
  // with one digit not padded.
  it.each([
    ["08:00", "08:00"],
    ["17:30", "17:30"],
    ["7:05", "07:05"],
    ["23:59", "23:59"],
    ["", ""],
    ["24:00", undefined],
    ["12:60", undefined],
    ["12:5", undefined],
  ])("%j reads %j", (text, value) => {
    expect(TIME_FORM.toValue(text)).toBe(value);
  });
});

describe("typing into a French field", () => {
  // Catches: digits typed in a row not split into day, month and year, a separator typed after an
  // automatic one doubled, a deletion that puts the separator back (the user could never erase
  // it), digits beyond the year kept, letters kept.
  it.each([
    ["1", "", DAY_FORM, "1"],
    ["16", "1", DAY_FORM, "16/"],
    ["16//", "16/", DAY_FORM, "16/"],
    ["16", "16/", DAY_FORM, "16"],
    ["16/1", "16/", DAY_FORM, "16/1"],
    ["16/12", "16/1", DAY_FORM, "16/12/"],
    ["16122026", "", DAY_FORM, "16/12/2026"],
    ["16/12/20261", "16/12/2026", DAY_FORM, "16/12/2026"],
    ["1/5/2026", "1/5/202", DAY_FORM, "1/5/2026"],
    ["1a6", "", DAY_FORM, "1/6"],
    ["16.12.2026", "", DAY_FORM, "16/12/2026"],
    ["1730", "", TIME_FORM, "17:30"],
    ["17", "1", TIME_FORM, "17:"],
    ["17:305", "17:30", TIME_FORM, "17:30"],
  ])("%j after %j gives %j", (typed, previous, form, expected) => {
    expect(maskedText(typed, previous, form)).toBe(expected);
  });
});
