import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function ShiftScreen() {
  return <ScreenPlaceholder title="Recette" />;
}
