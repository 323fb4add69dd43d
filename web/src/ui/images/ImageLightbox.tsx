import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useI18n } from "../../i18n/I18nContext";
import { IconButton } from "../IconButton";
import { IconArrowLeft, IconArrowRight, IconClose, IconCopy } from "../icons";
import { useEscape } from "../useDismiss";
import { useFocusTrap } from "../useFocusTrap";
import { useWindowKeyDown } from "../useWindowKeyDown";
import { ImageContextMenu } from "./ImageContextMenu";
import { useImageCopy } from "./useImageCopy";

interface LightboxImage {
  /** A data URL. */
  readonly src: string;
  readonly alt?: string;
  readonly name?: string;
}

interface ImageLightboxProps {
  images: readonly LightboxImage[];
  index: number;
  onIndexChange: (index: number) => void;
  onClose: () => void;
}

/** A viewer over the whole window. Shows nothing when there is no image at the index. */
export function ImageLightbox(props: ImageLightboxProps) {
  const image = props.images[props.index];
  return image ? createPortal(<Viewer {...props} image={image} />, document.body) : null;
}

function Viewer({ images, index, image, onIndexChange, onClose }: ImageLightboxProps & { image: LightboxImage }) {
  const { t } = useI18n();
  const backdrop = useRef<HTMLDivElement>(null);
  const [menu, setMenu] = useState<{ x: number; y: number }>();
  const { copy, toast, dismiss: dismissToast } = useImageCopy();
  const several = images.length > 1;
  useFocusTrap(backdrop);
  useEscape(onClose);

  const move = (step: number) => {
    setMenu(undefined);
    dismissToast();
    onIndexChange((index + step + images.length) % images.length);
  };

  useWindowKeyDown((event) => {
    if (!several || (event.key !== "ArrowLeft" && event.key !== "ArrowRight")) return;
    event.preventDefault();
    move(event.key === "ArrowLeft" ? -1 : 1);
  });

  return (
    <div
      ref={backdrop}
      className="image-lightbox"
      role="dialog"
      aria-modal="true"
      aria-label={t("chat.imagePreview")}
      tabIndex={-1}
      onMouseDown={(event) => {
        if (event.target !== event.currentTarget) return;
        // The press would take away the focus that closing has just given back.
        event.preventDefault();
        onClose();
      }}
    >
      <div className="image-lightbox-top">
        {several && (
          <span className="image-lightbox-count" aria-live="polite">
            {index + 1} / {images.length}
          </span>
        )}
        <IconButton className="image-lightbox-btn" label={t("chat.copyImage")} onClick={() => copy(image.src)}>
          <IconCopy size={18} />
        </IconButton>
        <IconButton className="image-lightbox-btn" label={t("settings.close")} onClick={onClose}>
          <IconClose size={20} />
        </IconButton>
      </div>
      {several && (
        <>
          <IconButton className="image-lightbox-nav prev" label={t("chat.previousImage")} onClick={() => move(-1)}>
            <IconArrowLeft size={22} />
          </IconButton>
          <IconButton className="image-lightbox-nav next" label={t("chat.nextImage")} onClick={() => move(1)}>
            <IconArrowRight size={22} />
          </IconButton>
        </>
      )}
      <figure className="image-lightbox-stage">
        <img
          className="image-lightbox-img"
          src={image.src}
          alt={image.alt ?? image.name ?? ""}
          draggable={false}
          onContextMenu={(event) => {
            event.preventDefault();
            setMenu({ x: event.clientX, y: event.clientY });
          }}
        />
        {image.name && <figcaption className="image-lightbox-caption truncate">{image.name}</figcaption>}
      </figure>
      {menu && (
        <ImageContextMenu
          {...menu}
          items={[{ label: t("chat.copyImage"), onSelect: () => copy(image.src) }]}
          onClose={() => setMenu(undefined)}
        />
      )}
      {toast}
    </div>
  );
}
