import { describe, expect, it, vi } from "vitest";
import { CommandError } from "../api";
import { createBackup, exportDateText, restoreFromChosenFile, restoreFromUpload, type BackupEnvironment } from "./backupActions";

function recorder() {
  const statuses: string[] = [];
  const busy: boolean[] = [];
  const working: string[] = [];
  return {
    statuses,
    busy,
    working,
    view: { busy: (on: boolean) => busy.push(on), status: (text: string) => statuses.push(text), working: (text: string) => working.push(text) },
    last: () => statuses.at(-1),
  };
}

const SUMMARY = { exportedAt: "2025-12-14T09:05:07.123Z", records: { products: 2, sales: 3 } };

function environment(overrides: Partial<BackupEnvironment> = {}) {
  const env: BackupEnvironment = {
    app: undefined,
    invoke: vi.fn(() => Promise.resolve({ ok: true })),
    ask: vi.fn(() => Promise.resolve(true)),
    downloadBackup: vi.fn(() => Promise.resolve(new Blob(["{}"]))),
    offerDownload: vi.fn(),
    checkFile: vi.fn(() => Promise.resolve(SUMMARY)),
    restoreFile: vi.fn(() => Promise.resolve({ ok: true, restored: {} })),
    later: vi.fn((run: () => void) => run()),
    reload: vi.fn(),
    now: () => new Date("2025-12-14T23:30:00Z"),
    diagnostic: vi.fn(),
    watchProgress: vi.fn(() => () => undefined),
    ...overrides,
  };
  return env;
}

function windowApp(save: () => Promise<unknown>, open: () => Promise<unknown> = () => Promise.resolve({ ok: true, backup: SUMMARY })) {
  return { saveBackupFile: vi.fn(save), openBackupFile: vi.fn(open) };
}

describe("creating a backup", () => {
  // Catches: a status that is not the one each outcome of the native save must show, or a host
  // rejection shown as its raw text.
  it.each([
    { save: () => Promise.resolve({ ok: true, filePath: "/home/hery/sauvegarde.json", message: "x" }), status: "Sauvegarde enregistrée avec succès : /home/hery/sauvegarde.json." },
    { save: () => Promise.resolve({ ok: true }), status: "Sauvegarde enregistrée avec succès." },
    { save: () => Promise.resolve({ ok: false, canceled: true, message: "Sauvegarde annulée." }), status: "Sauvegarde annulée." },
    { save: () => Promise.reject(new CommandError("Impossible d'écrire le fichier « /x » : No space left", "user", "save_backup_file")), status: "Erreur pendant la sauvegarde." },
  ])("inside the window: $status", async ({ save, status }) => {
    const r = recorder();
    const app = windowApp(save);
    await createBackup(environment({ app }), r.view);
    expect(app.saveBackupFile).toHaveBeenCalledWith();
    expect(r.statuses).toEqual(["", status]);
    expect(r.busy).toEqual([true, false]);
  });

  // Catches: the download named by another day than today's UTC day, or saved as another type.
  it("in a browser: downloads today's file and says so", async () => {
    const r = recorder();
    const env = environment();
    await createBackup(env, r.view);
    expect(env.offerDownload).toHaveBeenCalledWith(expect.any(Blob), "MAGASIN_KORALIS_sauvegarde_2025-12-14.olbackup.json");
    expect(r.last()).toBe("Sauvegarde téléchargée avec succès.");
  });

  it("asks first, and does nothing on no", async () => {
    const r = recorder();
    const env = environment({ ask: vi.fn(() => Promise.resolve(false)) });
    await createBackup(env, r.view);
    expect(env.ask).toHaveBeenCalledWith("Voulez-vous créer une sauvegarde complète des données de l’application ?");
    expect(env.downloadBackup).not.toHaveBeenCalled();
    expect(r.busy).toEqual([]);
  });

  it("a failed download shows the section's message and writes the cause", async () => {
    const r = recorder();
    const env = environment({ downloadBackup: vi.fn(() => Promise.reject(new CommandError("HTTP 500", "internal", "/api/backup"))) });
    await createBackup(env, r.view);
    expect(r.last()).toBe("Erreur pendant la sauvegarde.");
    expect(env.diagnostic).toHaveBeenCalled();
  });
});

describe("restoring a backup", () => {
  // Catches: the question without the export's local date and time, or with another layout.
  it("asks with the export date, restores, then reloads 900 ms later", async () => {
    const r = recorder();
    const env = environment({ later: vi.fn() });
    await restoreFromUpload(env, r.view, new Blob(["{}"]));
    expect(env.ask).toHaveBeenCalledWith(
      `Restaurer la sauvegarde du ${exportDateText(SUMMARY.exportedAt)} ?\n\nAttention : les données actuelles seront remplacées par celles de cette sauvegarde.`,
    );
    expect(env.restoreFile).toHaveBeenCalled();
    expect(r.last()).toBe("Restauration terminée. L’application va se recharger.");
    expect(env.later).toHaveBeenCalledWith(expect.any(Function), 900);
    vi.mocked(env.later).mock.calls[0]?.[0]();
    expect(env.reload).toHaveBeenCalledWith(`?restored=${new Date("2025-12-14T23:30:00Z").getTime()}`);
    expect(r.busy).toEqual([true]);  // still busy until the page reloads
  });

  it("answering no restores nothing and leaves the status empty", async () => {
    const r = recorder();
    const env = environment({ ask: vi.fn(() => Promise.resolve(false)) });
    await restoreFromUpload(env, r.view, new Blob(["{}"]));
    expect(env.restoreFile).not.toHaveBeenCalled();
    expect(r.statuses).toEqual([""]);
    expect(r.busy).toEqual([true, false]);
  });

  // Catches: the checks' French refusals replaced by the fixed message, or system failures shown raw.
  it.each([
    { failure: new CommandError("Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide.", "user", "/api/backup/check"), status: "Ce fichier n’est pas une sauvegarde ZUZORIZ KORALIS valide." },
    { failure: new CommandError("Fichier de sauvegarde illisible : le JSON est incomplet ou mal formé (ligne 3, colonne 1).", "user", "/api/backup/check"), status: "Fichier de sauvegarde illisible : le JSON est incomplet ou mal formé (ligne 3, colonne 1)." },
    { failure: new CommandError("/api/backup/check : serveur injoignable", "internal", "/api/backup/check"), status: "Erreur pendant la restauration." },
  ])("in a browser, a refused file shows: $status", async ({ failure, status }) => {
    const r = recorder();
    const env = environment({ checkFile: vi.fn(() => Promise.reject(failure)) });
    await restoreFromUpload(env, r.view, new Blob(["{}"]));
    expect(r.last()).toBe(status);
    expect(env.ask).not.toHaveBeenCalled();
    expect(r.busy).toEqual([true, false]);
  });

  // Catches: the host's refusals and rejections mixed up (the host's parse failures are system
  // failures for this section; its refusals and the restore's own refusals are read as they are).
  it.each([
    { open: () => Promise.resolve({ ok: false, canceled: true, message: "Restauration annulée." }), status: "Restauration annulée.", restored: false },
    { open: () => Promise.resolve({ ok: false, message: "Fichier de sauvegarde invalide ou incompatible." }), status: "Fichier de sauvegarde invalide ou incompatible.", restored: false },
    { open: () => Promise.reject(new CommandError("Fichier de sauvegarde illisible : le fichier est vide.", "user", "open_backup_file")), status: "Erreur pendant la restauration.", restored: false },
    { open: () => Promise.reject(new CommandError("Impossible de lire le fichier « /x.json » : Permission denied", "internal", "open_backup_file")), status: "Erreur pendant la restauration.", restored: false },
    { open: () => Promise.resolve({ ok: true, filePath: "/x.json", backup: SUMMARY }), status: "Restauration terminée. L’application va se recharger.", restored: true },
  ])("inside the window: $status", async ({ open, status, restored }) => {
    const r = recorder();
    const env = environment({ app: windowApp(() => Promise.resolve({ ok: true }), open), later: vi.fn() });
    await restoreFromChosenFile(env, r.view);
    expect(r.last()).toBe(status);
    expect(vi.mocked(env.invoke).mock.calls.length > 0).toBe(restored);
    if (restored) expect(env.invoke).toHaveBeenCalledWith("restore_backup_file");
  });

  // Catches: a long restore that shows nothing while the core works, a share from another work
  // shown as the restore's, 100 % before the end, or a listener left behind after the restore.
  it.each([
    { side: "inside the window", app: true },
    { side: "in a browser", app: false },
  ])("$side, the working line shows the share the core reports", async ({ app }) => {
    const r = recorder();
    let report: ((progress: { work: string; done: number; total: number }) => void) | undefined;
    const stop = vi.fn();
    const restoring = () => {
      report?.({ work: "restore", done: 421, total: 1000 });
      report?.({ work: "other", done: 9, total: 10 });
      report?.({ work: "restore", done: 1000, total: 1000 });
      return Promise.resolve({ ok: true, restored: {} });
    };
    const env = environment({
      app: app ? windowApp(() => Promise.resolve({})) : undefined,
      invoke: vi.fn(restoring),
      restoreFile: vi.fn(restoring),
      watchProgress: vi.fn((listener) => {
        report = listener;
        return stop;
      }),
      later: vi.fn(),
    });
    await (app ? restoreFromChosenFile(env, r.view) : restoreFromUpload(env, r.view, new Blob(["{}"])));
    expect(r.working).toContain("Restauration en cours : 42 %");
    expect(r.working).toContain("Restauration en cours : 99 %");
    expect(r.working).not.toContain("Restauration en cours : 90 %");
    expect(stop).toHaveBeenCalledTimes(1);
    expect(r.last()).toBe("Restauration terminée. L’application va se recharger.");
  });

  it("inside the window, a refusal of the restore itself is read as it stands", async () => {
    const r = recorder();
    const refusal = new CommandError("Restauration impossible : un enregistrement de la table « products » a un identifiant qui n’est pas un nombre entier.", "user", "restore_backup_file");
    const env = environment({ app: windowApp(() => Promise.resolve({})), invoke: vi.fn(() => Promise.reject(refusal)) });
    await restoreFromChosenFile(env, r.view);
    expect(r.last()).toBe(refusal.message);
    expect(r.busy).toEqual([true, false]);
  });
});

describe("the export date in the question", () => {
  // Catches: a date shown in UTC or without seconds, or an unreadable one shown as "-".
  it.each([
    { value: new Date(2025, 11, 14, 9, 5, 7).toISOString(), text: "14/12/2025 09:05:07" },
    { value: new Date(2025, 0, 2, 3, 4, 5).getTime(), text: "02/01/2025 03:04:05" },
    { value: "hier soir", text: "hier soir" },
    { value: { a: 1 }, text: "date inconnue" },
  ])("$value → $text", ({ value, text }) => {
    expect(exportDateText(value)).toBe(text);
  });
});
