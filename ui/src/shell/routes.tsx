import type { ComponentType } from "react";
import type { ScreenId } from "./navigation";
import DashboardScreen from "./DashboardScreen";
import ConfigScreen from "../admin/ConfigScreen";
import PersonnelScreen from "../admin/PersonnelScreen";
import ContactsScreen from "../money/ContactsScreen";
import StockScreen from "../stock/StockScreen";
import ShiftScreen from "../money/ShiftScreen";
import PosScreen from "../sales/PosScreen";
import DebtsScreen from "../money/DebtsScreen";
import AccountingScreen from "../money/AccountingScreen";
import InventoryScreen from "../stock/InventoryScreen";
import ProfilesScreen from "../sheets/ProfilesScreen";

// Which component draws each screen. The screens take nothing from the shell.
export const SCREENS: Record<ScreenId, ComponentType> = {
  dashboard: DashboardScreen,
  config: ConfigScreen,
  personnel: PersonnelScreen,
  contacts: ContactsScreen,
  products: StockScreen,
  shift: ShiftScreen,
  pos: PosScreen,
  credits: DebtsScreen,
  accounting: AccountingScreen,
  inventory: InventoryScreen,
  profiles: ProfilesScreen,
};
