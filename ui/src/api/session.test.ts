import { describe, expect, it } from "vitest";
import { adoptToken, clearPageStorage, TOKEN_KEY } from "./session";

function fakes(href: string, stored?: string) {
  const items = new Map<string, string>(stored ? [[TOKEN_KEY, stored]] : []);
  const storage = {
    getItem: (k: string) => items.get(k) ?? null,
    setItem: (k: string, v: string) => void items.set(k, v),
  } as Storage;
  const replaced: string[] = [];
  const history = { state: null, replaceState: (_s: unknown, _t: string, url: string) => void replaced.push(url) } as unknown as History;
  return { location: { href } as Location, storage, history, replaced, items };
}

describe("launch token", () => {
  it("is kept for the tab and taken out of the address", () => {
    const f = fakes("http://127.0.0.1:4321/?token=ab12&x=1#top");
    expect(adoptToken(f.location, f.storage, f.history)).toBe("ab12");
    expect(f.items.get(TOKEN_KEY)).toBe("ab12");
    expect(f.replaced).toEqual(["/?x=1#top"]);
  });

  it("survives a reload whose address no longer carries it", () => {
    const f = fakes("http://127.0.0.1:4321/", "kept");
    expect(adoptToken(f.location, f.storage, f.history)).toBe("kept");
    expect(f.replaced).toEqual([]);
  });

  it("is absent when neither the address nor the tab has one", () => {
    const f = fakes("http://127.0.0.1:4321/");
    expect(adoptToken(f.location, f.storage, f.history)).toBeUndefined();
  });
});

describe("clearing the page's storage", () => {
  function storage(entries: Record<string, string>) {
    const items = new Map(Object.entries(entries));
    return {
      items,
      storage: {
        getItem: (k: string) => items.get(k) ?? null,
        setItem: (k: string, v: string) => void items.set(k, v),
        clear: () => items.clear(),
      } as Storage,
    };
  }

  // Catches: a reset that cuts the browser off from the application by forgetting its token.
  it("forgets the settings and the visit but keeps the launch token", () => {
    const local = storage({ "koralis-default-invoice-format": "THERMAL" });
    const visit = storage({ [TOKEN_KEY]: "ab12", brouillon: "x" });
    clearPageStorage(local.storage, visit.storage);
    expect([...local.items]).toEqual([]);
    expect([...visit.items]).toEqual([[TOKEN_KEY, "ab12"]]);
  });

  it("keeps nothing when there was no token (inside the window)", () => {
    const local = storage({ a: "1" });
    const visit = storage({ b: "2" });
    clearPageStorage(local.storage, visit.storage);
    expect(visit.items.size + local.items.size).toBe(0);
  });
});
