import { useState } from "react";
import { useI18n } from "../../../i18n/I18nContext";
import { FileBadge } from "../../../ui/FileBadge";
import { focusItem, focusList, focusPart } from "../../../ui/focusPlaces";
import { IconButton } from "../../../ui/IconButton";
import { IconClose } from "../../../ui/icons";
import { copyImageAsPng } from "../../../ui/images/copyImage";
import { ImageContextMenu } from "../../../ui/images/ImageContextMenu";
import { ImageLightbox } from "../../../ui/images/ImageLightbox";
import { type Attachment, fileExtension, formatFileSize, type ImageAttachment } from "./attachment";

interface AttachmentStripProps {
  attachments: readonly Attachment[];
  onRemove: (id: string) => void;
  /** Sets the line under the strip, or clears it. */
  onError: (text: string | undefined) => void;
}

function tooltip(attachment: Attachment): string {
  return attachment.kind === "workspace" ? attachment.path : `${attachment.name} (${formatFileSize(attachment.size)})`;
}

export function AttachmentStrip({ attachments, onRemove, onError }: AttachmentStripProps) {
  const { t } = useI18n();
  const [viewed, setViewed] = useState<number>();
  const [menu, setMenu] = useState<{ image: ImageAttachment; x: number; y: number }>();
  const images = attachments.filter((attachment) => attachment.kind === "image");

  const copy = (image: ImageAttachment) =>
    copyImageAsPng(image.previewUrl).then(
      () => onError(undefined),
      () => onError(t("chat.copyImageFailed")),
    );
  const removeButton = (className: string, id: string) => (
    <IconButton
      className={className}
      label={t("chat.removeAttachment")}
      onClick={() => onRemove(id)}
      {...focusPart("remove")}
    >
      <IconClose size={12} />
    </IconButton>
  );

  return (
    <div className="composer-attachments" {...focusList("attachments")}>
      {attachments.map((attachment) =>
        attachment.kind === "image" ? (
          <div key={attachment.id} className="att-image" {...focusItem(attachment.id)}>
            <button
              type="button"
              className="att-thumb"
              {...focusPart("view")}
              title={tooltip(attachment)}
              onClick={() => setViewed(images.indexOf(attachment))}
              onContextMenu={(event) => {
                event.preventDefault();
                setMenu({ image: attachment, x: event.clientX, y: event.clientY });
              }}
            >
              <img src={attachment.previewUrl} alt={attachment.name} draggable={false} />
            </button>
            {removeButton("att-remove", attachment.id)}
          </div>
        ) : (
          <div key={attachment.id} className="att-chip" title={tooltip(attachment)} {...focusItem(attachment.id)}>
            <FileBadge extension={fileExtension(attachment.name)} />
            <span className="att-chip-meta">
              <span className="att-chip-name truncate">{attachment.name}</span>
              <span className="att-chip-sub truncate">
                {attachment.kind === "workspace" ? attachment.path : formatFileSize(attachment.size)}
              </span>
            </span>
            {removeButton("att-chip-close icon-btn-xs", attachment.id)}
          </div>
        ),
      )}
      {menu && (
        <ImageContextMenu
          x={menu.x}
          y={menu.y}
          items={[
            { label: t("chat.copyImage"), onSelect: () => copy(menu.image) },
            { label: t("chat.removeAttachment"), onSelect: () => onRemove(menu.image.id), danger: true },
          ]}
          onClose={() => setMenu(undefined)}
        />
      )}
      {viewed !== undefined && (
        <ImageLightbox
          images={images.map(({ previewUrl, name }) => ({ src: previewUrl, alt: name, name }))}
          index={viewed}
          onIndexChange={setViewed}
          onClose={() => setViewed(undefined)}
        />
      )}
    </div>
  );
}
