// Inside the window: the page-wide `koralisApp` object over the host's bridge, and the page-wide
// alert routed to the native box. Runs once, before the first render, and only when the host's
// bridge is present; in a plain browser neither exists and alert keeps its page behaviour.
import { fallbackBoxText } from "../common/messageTitle";
import { isByteList, toBase64 } from "./base64";
import type { KoralisApp, KoralisHost } from "./types";

// Bytes cross the bridge as base64 text. A list that is not bytes goes as it is, so that the host
// refuses it with a text naming the argument, before any dialog opens.
const bridgeBytes = (bytes: number[]) => (isByteList(bytes) ? toBase64(bytes) : bytes);

export function createKoralisApp(host: KoralisHost): KoralisApp {
  const call = (command: string, args?: object) => host.invoke(command, args);
  return Object.freeze({
    minimizeWindow: () => call("minimize_window"),
    toggleMaximizeWindow: () => call("toggle_maximize_window"),
    closeWindow: () => call("close_window"),
    saveBackupFile: (backup?: unknown) => call("save_backup_file", backup === undefined ? {} : { backup }),
    savePdfFile: (fileName: string, bytes: number[]) =>
      call("save_pdf_file", { fileName, bytes: bridgeBytes(bytes) }),
    saveImageFile: (fileName: string, bytes: number[]) =>
      call("save_image_file", { fileName, bytes: bridgeBytes(bytes) }),
    showAlertDialog: (message: string) => call("show_alert_dialog", { message }),
    showConfirmDialog: (message: string) => call("show_confirm_dialog", { message }),
    openBackupFile: () => call("open_backup_file"),
    resetAppData: () => call("reset_app_data"),
  });
}

// An alert that does not wait for the native box: screens go on running while it is open. When
// the native box cannot be shown, the page's own alert shows the same message after the title.
export function nativeAlert(app: Partial<KoralisApp>, pageAlert: (text: string) => void) {
  return (message?: unknown): void => {
    const text = message === undefined ? "" : String(message);
    if (typeof app.showAlertDialog !== "function") {
      pageAlert(fallbackBoxText(text));
      return;
    }
    app.showAlertDialog(text).catch(() => pageAlert(fallbackBoxText(text)));
  };
}

type BridgeWindow = Pick<Window, "koralisHost" | "koralisApp" | "alert">;

export function installKoralisApp(win: BridgeWindow): boolean {
  if (!win.koralisHost) return false;
  const app = createKoralisApp(win.koralisHost);
  win.koralisApp = app;
  const pageAlert = win.alert.bind(win);
  win.alert = nativeAlert(app, pageAlert);
  return true;
}
