import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function DashboardScreen() {
  return <ScreenPlaceholder title="Tableau de Bord" />;
}
