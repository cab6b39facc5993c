// The point of sale's French texts.
import { formatAriary } from "../common";

export const NO_OPEN_SESSION = "Veuillez d'abord ouvrir une recette.";
export const SESSION_REQUIRED_NOTICE = "Action Requise: Ouvrir une recette avant de vendre.";
export const WALK_IN_NAME_REQUIRED = "Veuillez saisir au moins le nom du client de passage pour activer le dette client.";
export const CONFIRM_SALE = "Souhaitez-vous valider cette vente et enregistrer la transaction ?";
export const SALE_FAILED = "Erreur lors de la validation de la vente.";
export const PRINT_FAILED_AFTER_SALE =
  "La vente est enregistrée, mais la génération du PDF a échoué. Vous pouvez réessayer avec le bouton Imprimer Facture.";
export const PRINT_FAILED = "Impossible de générer la facture PDF.";
export const REPLACE_INVOICE = "La facture en cours sera remplacée par cette vente. Continuer ?";
export const REOPEN_FAILED = "Impossible de charger cette vente pour modification.";
export const NO_SALE_TICKED = "Veuillez cocher au moins une vente à supprimer.";
export const DELETE_FAILED = "Impossible de supprimer cette vente de l'historique.";
export const DEFAULT_FORMAT_RESET = "Choix de facture par défaut réinitialisé.";
export const NO_PRODUCT = "Stock koralis épuisé / inexistant";
export const NO_SALE_FOUND = "Aucune vente trouvée";
export const REOPEN_TITLE = "Cliquer pour rouvrir cette vente dans la facturation en cours";

export function stockShortage(name: string, stock: number): string {
  return `Stock insuffisant pour ${name}. Stock disponible: ${stock}`;
}

export function salesDeletionQuestion(count: number): string {
  return `Supprimer ${count} vente(s) de l'historique ? Les produits vendus seront remis en stock et les écritures/dettes liées seront supprimées.`;
}

export function creditNotice(total: number): string {
  return `Après validation, ${formatAriary(total)} sera ajouté automatiquement dans Dettes → Dettes clients. La dette pourra ensuite être modifiée depuis la section Dettes.`;
}

export function groupSummary(count: number, stock: number): string {
  return `${count} produit(s) • stock total : ${stock}`;
}

export function lineHint(stock: number): string {
  return `1 clic = 1 ligne • Qté ajustable • Stock max: ${stock}`;
}
