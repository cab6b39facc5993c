// The point of sale's three actions with their questions and messages, in the order the owner
// meets them: validating the invoice, reopening a recorded sale, deleting sales. The screen hands
// in the dialogs and the core's commands, so each path can be walked on its own.
import { errorText } from "../api";
import type { InvoiceFormat } from "./invoiceFormat";
import { walkInNameMissing, type Invoice } from "./invoice";
import {
  CONFIRM_SALE,
  DELETE_FAILED,
  NO_OPEN_SESSION,
  NO_SALE_TICKED,
  PRINT_FAILED_AFTER_SALE,
  REOPEN_FAILED,
  REPLACE_INVOICE,
  SALE_FAILED,
  WALK_IN_NAME_REQUIRED,
  salesDeletionQuestion,
} from "./posTexts";
import { saleRequest, type SaleRequestArgs } from "./saleRequest";
import type { ReopenedSale } from "./types";

export interface PosDialogs {
  showMessage: (message: string) => Promise<void>;
  askConfirmation: (question: string) => Promise<boolean>;
  // One line on the diagnostic console: the precise cause of a failure the user reads as a
  // fixed message.
  log: (line: string) => void;
}

export interface SaleServices {
  record: (args: SaleRequestArgs) => Promise<{ saleId: number }>;
  print: (saleId: number, format: InvoiceFormat) => Promise<unknown>;
  storeDefaultFormat: (format: InvoiceFormat) => void;
}

export interface InvoiceChoices {
  sessionOpen: boolean;
  format: InvoiceFormat;
  makeDefault: boolean;
}

async function failed(dialogs: PosDialogs, message: string, error: unknown) {
  dialogs.log(`${message} ${errorText(error)}`);
  await dialogs.showMessage(message);
}

// Answers the sale's identifier once it is recorded (its invoice printed or not), or undefined
// when nothing was recorded: the cart then stays as it was.
export async function validateInvoice(
  invoice: Invoice,
  choices: InvoiceChoices,
  dialogs: PosDialogs,
  services: SaleServices,
): Promise<number | undefined> {
  if (!choices.sessionOpen) {
    await dialogs.showMessage(NO_OPEN_SESSION);
    return undefined;
  }
  if (invoice.lines.length === 0) return undefined;
  if (walkInNameMissing(invoice)) {
    await dialogs.showMessage(WALK_IN_NAME_REQUIRED);
    return undefined;
  }
  if (!(await dialogs.askConfirmation(CONFIRM_SALE))) return undefined;
  let saleId: number;
  try {
    ({ saleId } = await services.record(saleRequest(invoice)));
  } catch (error) {
    // A refusal of the core (stock changed meanwhile, the sale gone) reads like any failure: the
    // store is as before and the cart is kept; the console says why.
    await failed(dialogs, SALE_FAILED, error);
    return undefined;
  }
  if (choices.makeDefault) services.storeDefaultFormat(choices.format);
  try {
    await services.print(saleId, choices.format);
  } catch (error) {
    await failed(dialogs, PRINT_FAILED_AFTER_SALE, error);
  }
  return saleId;
}

// Answers the sale to put in the panel, or undefined when the user kept the invoice in progress
// or the sale could not be read.
export async function reopenSale(
  saleId: number,
  cartEmpty: boolean,
  dialogs: PosDialogs,
  read: (saleId: number) => Promise<ReopenedSale | null>,
): Promise<ReopenedSale | undefined> {
  if (!cartEmpty && !(await dialogs.askConfirmation(REPLACE_INVOICE))) return undefined;
  try {
    const sale = await read(saleId);
    if (sale) return sale;
    await failed(dialogs, REOPEN_FAILED, `la vente ${saleId} n'existe plus`);
  } catch (error) {
    await failed(dialogs, REOPEN_FAILED, error);
  }
  return undefined;
}

export interface DeletionServices {
  // Of the requested sales, those the history search still finds.
  found: (ids: readonly number[], search: string) => Promise<number[]>;
  remove: (ids: readonly number[]) => Promise<{ deleted: number[] }>;
}

// Answers the identifiers of the sales deleted (none when the user stopped or it failed).
export async function deleteSalesOfHistory(
  requested: readonly number[],
  search: string,
  dialogs: PosDialogs,
  services: DeletionServices,
): Promise<number[]> {
  try {
    const ids = requested.length ? await services.found(requested, search) : [];
    if (ids.length === 0) {
      await dialogs.showMessage(NO_SALE_TICKED);
      return [];
    }
    if (!(await dialogs.askConfirmation(salesDeletionQuestion(ids.length)))) return [];
    return (await services.remove(ids)).deleted;
  } catch (error) {
    await failed(dialogs, DELETE_FAILED, error);
    return [];
  }
}
