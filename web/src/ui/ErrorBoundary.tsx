import { Component, type ReactNode } from "react";
import { shortenError } from "../base/errors";
import { useI18n } from "../i18n/I18nContext";
import { ErrorNote } from "./Note";

interface ErrorBoundaryProps {
  /** The children get another try when this changes: pass whatever says that they now show something else. */
  resetKey?: unknown;
  children?: ReactNode;
}

interface ErrorBoundaryState {
  message?: string;
  resetKey?: unknown;
}

function Failure({ message, onRetry }: { message: string; onRetry: () => void }) {
  const { t } = useI18n();
  return (
    <div className="error-boundary">
      <ErrorNote>{t("chat.error", { message })}</ErrorNote>
      <button type="button" className="btn" onClick={onRetry}>
        {t("signin.retry")}
      </button>
    </div>
  );
}

/** Confines a component that throws to its own area. Without one React would empty the whole window. */
export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  override state: ErrorBoundaryState = { resetKey: this.props.resetKey };

  static getDerivedStateFromError(failure: unknown): ErrorBoundaryState {
    return { message: shortenError(failure) };
  }

  static getDerivedStateFromProps(
    { resetKey }: ErrorBoundaryProps,
    state: ErrorBoundaryState,
  ): ErrorBoundaryState | null {
    return Object.is(resetKey, state.resetKey) ? null : { resetKey, message: undefined };
  }

  override render(): ReactNode {
    const { message } = this.state;
    if (message === undefined) return this.props.children;
    return <Failure message={message} onRetry={() => this.setState({ message: undefined })} />;
  }
}
