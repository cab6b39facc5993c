import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function ProfilesScreen() {
  return <ScreenPlaceholder title="Fiches Produits" />;
}
