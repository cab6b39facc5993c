// Small shared pieces that keep every screen accessible the same way.
export { RaisedButton, type RaisedStyle } from "./RaisedButton";
export { IconButton } from "./IconButton";
export { Field } from "./Field";
export { DateField, TimeField } from "./DateField";
export { Dialog } from "./Dialog";
export { ScreenPlaceholder } from "./ScreenPlaceholder";
export { inputClass } from "./inputStyle";
export { headCell, bodyCell, stripedRow } from "./tableStyle";
export { VirtualTableBody } from "./VirtualTableBody";
export { WindowedTable, TableHead } from "./WindowedTable";
export { ListSearchBar, CountBadge } from "./ListSearchBar";
export { useVirtualRows, type VirtualRows } from "./useVirtualRows";
export { VirtualCardGrid } from "./VirtualCardGrid";
export { VirtualList } from "./VirtualList";
export { TickAllBox } from "./TickAllBox";
export { SearchChoice, CHOICE_ROWS, type ChoiceSource } from "./SearchChoice";
export { useTickedRows, type ShownSelection, type TickedRows } from "./useTickedRows";
