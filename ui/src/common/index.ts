// The shared formats and helpers every screen uses.
export { formatAriary, formatAriaryDigits } from "./money";
export {
  formatDateTime,
  formatDateTimeWithSeconds,
  formatShortDate,
  parseInstant,
  todayUtcDay,
  utcDayStartIso,
  utcDayOf,
  localDayBounds,
  type LocalDayBounds,
} from "./dates";
export { invoiceNumber } from "./invoice";
export { LOW_STOCK_THRESHOLD, isLowStock } from "./stock";
export {
  CATEGORY_FAMILIES,
  CATEGORY_HEADINGS,
  DEFAULT_CATEGORY,
  categoryFamily,
  categoryHeading,
  type CategoryFamily,
} from "./categories";
export {
  UNITS,
  CUSTOM_UNIT_PREFIX,
  normalizeUnitText,
  customUnitNames,
  unitSelectValue,
  parseUnitSelectValue,
  unitLabel,
  resolveUnit,
  type Unit,
  type ResolvedUnit,
  type UnitHolder,
} from "./units";
export { lowerText, upperText } from "./text";
export { cx } from "./classNames";
export { MESSAGE_TITLE } from "./messageTitle";
export { showMessage, askConfirmation } from "./dialogs";
export { reloadPage } from "./reload";
