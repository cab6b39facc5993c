// The staff screen's own texts.
export const ADD_MEMBER_QUESTION = "Confirmer l'ajout de ce membre du personnel ?";
export const EDIT_MEMBER_QUESTION = "Confirmer la modification ?";
export const MEMBER_SAVED = "Enregistré avec succès.";
export const MEMBER_DELETED = "Membre supprimé.";
