// The cash-session screen's questions and messages, word for word.
import { formatAriary } from "../common/money";

export function openingConfirmation(amount: number): string {
  return `Confirmer l'ouverture de la recette pour aujourd'hui avec un fond de caisse de ${formatAriary(amount)} ?`;
}

export const CLOSING_CONFIRMATION =
  "Êtes-vous sûr de vouloir fermer la recette actuelle ? Aucune vente ne sera possible après cette action sans nouvelle ouverture.";

export const OPEN_SESSION_IN_SELECTION =
  "La sélection contient une recette encore ouverte. La supprimer peut fermer la session de vente actuelle. Continuer ?";

export function deletionConfirmation(count: number): string {
  return `Supprimer ${count} historique(s) de recette ?`;
}

export const NOTHING_TICKED = "Veuillez cocher au moins un historique à supprimer.";
