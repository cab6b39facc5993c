import { describe, expect, it, vi } from "vitest";
import { createKoralisApp, installKoralisApp } from "./bridge";
import type { KoralisApp } from "./types";

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("koralisApp", () => {
  it.each<{ call: (app: KoralisApp) => Promise<unknown>; command: string; args: object | undefined }>([
    { call: (a) => a.minimizeWindow(), command: "minimize_window", args: undefined },
    { call: (a) => a.toggleMaximizeWindow(), command: "toggle_maximize_window", args: undefined },
    { call: (a) => a.closeWindow(), command: "close_window", args: undefined },
    { call: (a) => a.saveBackupFile({ appCode: "x" }), command: "save_backup_file", args: { backup: { appCode: "x" } } },
    // Without a document, the host writes the shop's own backup: no document crosses the bridge.
    { call: (a) => a.saveBackupFile(), command: "save_backup_file", args: {} },
    { call: (a) => a.savePdfFile("f.pdf", [37, 80]), command: "save_pdf_file", args: { fileName: "f.pdf", bytes: "JVA=" } },
    { call: (a) => a.savePdfFile("f.pdf", [1, 256]), command: "save_pdf_file", args: { fileName: "f.pdf", bytes: [1, 256] } },
    { call: (a) => a.saveImageFile("p.jpg", [255]), command: "save_image_file", args: { fileName: "p.jpg", bytes: "/w==" } },
    { call: (a) => a.showAlertDialog("Bonjour"), command: "show_alert_dialog", args: { message: "Bonjour" } },
    { call: (a) => a.showConfirmDialog("Sûr ?"), command: "show_confirm_dialog", args: { message: "Sûr ?" } },
    { call: (a) => a.openBackupFile(), command: "open_backup_file", args: undefined },
    { call: (a) => a.resetAppData(), command: "reset_app_data", args: undefined },
  ])("calls $command", async ({ call, command, args }) => {
    const host = { invoke: vi.fn(() => Promise.resolve("answer")) };
    await expect(call(createKoralisApp(host))).resolves.toBe("answer");
    expect(host.invoke).toHaveBeenCalledWith(command, args);
  });
});

function fakeWindow(invoke?: (command: string, args?: object) => Promise<unknown>) {
  const pageAlert = vi.fn();
  const win = {
    koralisHost: invoke ? { invoke: vi.fn(invoke) } : undefined,
    koralisApp: undefined as KoralisApp | undefined,
    alert: pageAlert as (message?: unknown) => void,
  };
  return { win, pageAlert };
}

describe("the page-wide alert inside the window", () => {
  it("goes to the native box without waiting for it to close", () => {
    let closeBox = () => {};
    const { win, pageAlert } = fakeWindow(() => new Promise((resolve) => (closeBox = () => resolve(null))));
    expect(installKoralisApp(win)).toBe(true);
    expect(win.alert("Vente enregistrée")).toBeUndefined();
    expect(win.koralisHost!.invoke).toHaveBeenCalledWith("show_alert_dialog", { message: "Vente enregistrée" });
    closeBox();
    expect(pageAlert).not.toHaveBeenCalled();
  });

  it.each([
    { argument: [] as unknown[], text: "" },
    { argument: [42], text: "42" },
    { argument: ["Stock mis à jour"], text: "Stock mis à jour" },
  ])("falls back to the page's alert with the title when the native box fails ($text)", async ({ argument, text }) => {
    const { win, pageAlert } = fakeWindow(() => Promise.reject(new Error("no display")));
    installKoralisApp(win);
    win.alert(...argument);
    await settle();
    expect(pageAlert).toHaveBeenCalledWith(`MESSAGE IMPORTANT\n\n${text}`);
  });

  it("leaves a plain browser's alert and koralisApp alone", () => {
    const { win, pageAlert } = fakeWindow();
    expect(installKoralisApp(win)).toBe(false);
    expect(win.koralisApp).toBeUndefined();
    expect(win.alert).toBe(pageAlert);
  });
});
