import { useLayoutEffect, useRef } from "react";
import { useI18n } from "../../../i18n/I18nContext";
import type { Translate } from "../../../i18n/translate";
import { IconStop } from "../../../ui/icons";
import { showText } from "../../../ui/longText/LongText";
import { ScrollPane } from "../ScrollPane";
import { distanceToEnd } from "../scrolling/distanceToEnd";
import { shellLabel, shellPrompt, type TerminalState } from "./steps";

/** Nearer to the end than this, in pixels, the output stays at its end as it grows. */
const STICKY_DISTANCE = 24;

interface TerminalBlockProps {
  shell: string;
  command: string;
  output: string;
  state: TerminalState;
  exitCode?: number;
  truncated?: boolean;
  /** The user ran it, not the agent. */
  own?: boolean;
  /** The agent is not told of it. */
  hidden?: boolean;
  onStop?: () => void;
}

function stateLabel(state: TerminalState, code: number | undefined, t: Translate): string {
  if (state === "running") return t("terminal.running");
  if (state === "cancelled") return t("terminal.stopped");
  return state === "failed" && code === undefined ? t("terminal.failed") : t("terminal.exit", { code: code ?? 0 });
}

export function TerminalBlock(props: TerminalBlockProps) {
  const { shell, command, output, state, exitCode, truncated, own, hidden, onStop } = props;
  const { t } = useI18n();
  const body = useRef<HTMLPreElement>(null);
  const stuck = useRef(true);
  // biome-ignore lint/correctness/useExhaustiveDependencies: these two are what makes the body grow
  useLayoutEffect(() => {
    if (body.current && stuck.current) body.current.scrollTop = body.current.scrollHeight;
  }, [output, state]);
  return (
    <div className={`terminal terminal-${state}`}>
      <div className="terminal-head">
        <span className="terminal-shell">{shellLabel(shell)}</span>
        {own && <span className="terminal-tag">{t("terminal.ownCommand")}</span>}
        {hidden && <span className="terminal-tag">{t("terminal.notShared")}</span>}
        <span className="terminal-state">
          {state === "running" && <span className="step-spinner" />}
          {stateLabel(state, exitCode, t)}
        </span>
        {state === "running" && onStop && (
          <button type="button" className="terminal-stop" onClick={onStop}>
            <IconStop size={12} />
            {t("terminal.stop")}
          </button>
        )}
      </div>
      <ScrollPane
        ref={body}
        className="terminal-body"
        label={t("terminal.output")}
        onScroll={({ currentTarget }) => {
          stuck.current = distanceToEnd(currentTarget) < STICKY_DISTANCE;
        }}
      >
        <span className="terminal-prompt">{shellPrompt(shell)} </span>
        <span className="terminal-command">{command}</span>
        {"\n"}
        {showText(output)}
        {truncated && <span className="terminal-truncated">{`\n${t("terminal.truncated")}`}</span>}
      </ScrollPane>
    </div>
  );
}
