import { describe, expect, it } from "vitest";
import { resolveScreen } from "./navigation";

describe("routing", () => {
  it.each([
    ["dashboard", "dashboard"],
    ["pos", "pos"],
    ["profiles", "profiles"],
    ["", "dashboard"],
    ["POS", "dashboard"],
    ["ventes/123", "dashboard"],
    ["constructor", "dashboard"],
    ["toString", "dashboard"],
  ])("'%s' shows %s", (id, screen) => {
    expect(resolveScreen(id)).toBe(screen);
  });
});
