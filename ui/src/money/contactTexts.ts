// The contacts screen's questions and messages, word for word.

export const NEW_CONTACT_CONFIRMATION = "Souhaitez-vous enregistrer ce nouveau contact ?";
export const EDIT_CONTACT_CONFIRMATION = "Confirmer la modification de ce contact ?";
export const DELETE_CONTACT_CONFIRMATION =
  "Êtes-vous sûr de vouloir supprimer définitivement ce contact ? Cela ne supprimera pas ses transactions historiques mais il ne sera plus sélectionnable.";

export function deletionFailedMessage(errorText: string): string {
  return `Erreur de base de données : ${errorText}`;
}
