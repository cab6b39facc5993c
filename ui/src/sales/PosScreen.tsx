import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function PosScreen() {
  return <ScreenPlaceholder title="Vente Koralis" />;
}
