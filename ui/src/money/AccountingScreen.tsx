import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function AccountingScreen() {
  return <ScreenPlaceholder title="Comptabilité" />;
}
