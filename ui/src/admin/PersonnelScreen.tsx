import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function PersonnelScreen() {
  return <ScreenPlaceholder title="Personnel" />;
}
