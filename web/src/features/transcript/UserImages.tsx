import { useMemo, useState } from "react";
import type { ImageContent } from "../../agent/protocol";
import { useI18n } from "../../i18n/I18nContext";
import { imageDataUrl } from "../../ui/images/dataUrl";
import { ImageContextMenu } from "../../ui/images/ImageContextMenu";
import { ImageLightbox } from "../../ui/images/ImageLightbox";
import { useImageCopy } from "../../ui/images/useImageCopy";

export function UserImages({ images }: { images: readonly ImageContent[] }) {
  const { t } = useI18n();
  const [opened, setOpened] = useState<number>();
  const [menu, setMenu] = useState<{ x: number; y: number; src: string }>();
  const { copy, toast } = useImageCopy();
  const pictures = useMemo(
    () =>
      images.map((image, position) => ({
        src: imageDataUrl(image),
        alt: `${t("chat.imagePreview")} ${position + 1}`,
        position,
      })),
    [images, t],
  );
  return (
    <div className="user-images">
      {pictures.map(({ src, alt, position }) => (
        <button
          key={position}
          type="button"
          className="user-image"
          onClick={() => setOpened(position)}
          onContextMenu={(event) => {
            event.preventDefault();
            setMenu({ x: event.clientX, y: event.clientY, src });
          }}
        >
          <img src={src} alt={alt} />
        </button>
      ))}
      {opened !== undefined && (
        <ImageLightbox
          images={pictures}
          index={opened}
          onIndexChange={setOpened}
          onClose={() => setOpened(undefined)}
        />
      )}
      {menu && (
        <ImageContextMenu
          x={menu.x}
          y={menu.y}
          items={[{ label: t("chat.copyImage"), onSelect: () => copy(menu.src) }]}
          onClose={() => setMenu(undefined)}
        />
      )}
      {toast}
    </div>
  );
}
