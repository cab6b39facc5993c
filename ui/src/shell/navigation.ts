import {
  ChartColumn,
  ClipboardList,
  CreditCard,
  FileBadge,
  History,
  LayoutDashboard,
  Package,
  Settings,
  ShoppingCart,
  UserCog,
  Users,
  type LucideIcon,
} from "lucide-react";

// The eleven screens, in the order of both menus.
export const SCREEN_IDS = [
  "dashboard",
  "config",
  "personnel",
  "contacts",
  "products",
  "shift",
  "pos",
  "credits",
  "accounting",
  "inventory",
  "profiles",
] as const;

export type ScreenId = (typeof SCREEN_IDS)[number];

export interface NavEntry {
  id: ScreenId;
  label: string;
  icon: LucideIcon;
}

export const NAVIGATION: readonly NavEntry[] = [
  { id: "dashboard", label: "Tableau de Bord", icon: LayoutDashboard },
  { id: "config", label: "Configuration", icon: Settings },
  { id: "personnel", label: "Personnel", icon: UserCog },
  { id: "contacts", label: "Fournisseurs & Clients", icon: Users },
  { id: "products", label: "Stock Koralis", icon: Package },
  { id: "shift", label: "Recette", icon: History },
  { id: "pos", label: "Vente Koralis", icon: ShoppingCart },
  { id: "credits", label: "Dettes", icon: CreditCard },
  { id: "accounting", label: "Comptabilité", icon: ChartColumn },
  { id: "inventory", label: "Inventaire", icon: ClipboardList },
  { id: "profiles", label: "Fiches Produits", icon: FileBadge },
];

// The menus offer every screen but the dashboard, which "RETOURNER AU MENUS" leads back to.
export const MENU_ENTRIES = NAVIGATION.filter((entry) => entry.id !== "dashboard");

// Anything that is not one of the eleven identifiers shows the dashboard.
export function resolveScreen(id: string): ScreenId {
  return (SCREEN_IDS as readonly string[]).includes(id) ? (id as ScreenId) : "dashboard";
}
