import { ScreenPlaceholder } from "../components/ScreenPlaceholder";

export default function StockScreen() {
  return <ScreenPlaceholder title="Stock Koralis" />;
}
