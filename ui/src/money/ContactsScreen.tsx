import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function ContactsScreen() {
  return <ScreenPlaceholder title="Fournisseurs & Clients" />;
}
