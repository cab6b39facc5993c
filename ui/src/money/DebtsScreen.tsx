import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function DebtsScreen() {
  return <ScreenPlaceholder title="Dettes" />;
}
