import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function ConfigScreen() {
  return <ScreenPlaceholder title="Configuration" />;
}
