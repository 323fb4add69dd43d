import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../classNames";
import { COPY_CONFIRMATION_TIME } from "../useCopy";
import { useExpiring } from "../useExpiring";
import { copyImageAsPng } from "./copyImage";

interface ImageCopy {
  /** Copies the image of a data URL and shows how that went. */
  readonly copy: (url: string) => void;
  /** Render it anywhere: it shows above everything else in the window. */
  readonly toast: ReactNode;
  readonly dismiss: () => void;
}

export function useImageCopy(): ImageCopy {
  const { t } = useI18n();
  const [copied, setCopied] = useExpiring<boolean>(COPY_CONFIRMATION_TIME);
  const copy = (url: string) => {
    copyImageAsPng(url).then(
      () => setCopied(true),
      () => setCopied(false),
    );
  };
  const toast =
    copied !== undefined &&
    createPortal(
      <div className={classNames("image-lightbox-toast", !copied && "error")} role="status">
        {t(copied ? "chat.imageCopied" : "chat.copyImageFailed")}
      </div>,
      document.body,
    );
  return { copy, toast, dismiss: () => setCopied(undefined) };
}
