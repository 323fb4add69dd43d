import { memo, useCallback, useContext, useEffect, useState } from "react";
import { isUnfinishedTool } from "../../../chat/messages";
import type { ActivityBlock } from "../../../chat/turns";
import { useI18n } from "../../../i18n/I18nContext";
import type { Translate } from "../../../i18n/translate";
import { sameFields } from "../../../workspace/Store";
import { Chevron } from "../Chevron";
import { TimelineContext } from "../TimelineContext";
import { ThinkingStep, ToolStep } from "./TimelineSteps";

interface ActivityTimelineProps {
  blocks: readonly ActivityBlock[];
  /** The message is still growing at this group's end. */
  live: boolean;
}

/** Counts from the moment it is first shown. */
function RunningLabel() {
  const { t } = useI18n();
  const [seconds, setSeconds] = useState(0);
  useEffect(() => {
    const start = Date.now();
    const clock = setInterval(() => setSeconds(Math.max(1, Math.floor((Date.now() - start) / 1000))), 1000);
    return () => clearInterval(clock);
  }, []);
  return seconds > 0 ? `${t("timeline.running")} · ${seconds}s` : t("timeline.running");
}

function finishedLabel(blocks: readonly ActivityBlock[], t: Translate): string {
  const tools = blocks.filter((block) => block.kind === "tool");
  const failed = tools.filter((tool) => tool.status === "error").length;
  if (tools.length === 0) return t("timeline.processed");
  return t(failed > 0 ? "timeline.ranToolsFailed" : "timeline.ranTools", { count: tools.length, failed });
}

/** A group of thinking and tool steps. Unless the user says otherwise it is open just while the agent is at it. */
export const ActivityTimeline = memo(
  function ActivityTimeline({ blocks, live }: ActivityTimelineProps) {
    const { t } = useI18n();
    const { byTool } = useContext(TimelineContext);
    const [choice, setChoice] = useState<boolean>();
    const [stepChoices, setStepChoices] = useState<ReadonlyMap<string, boolean>>();
    const chooseStep = useCallback(
      (key: string, open: boolean) => setStepChoices((old) => new Map(old).set(key, open)),
      [],
    );
    const stepProps = (stepKey: string) => ({ stepKey, choice: stepChoices?.get(stepKey), onChoose: chooseStep });

    const active = live || blocks.some(isUnfinishedTool);
    const asking = blocks.some((block) => block.kind === "tool" && byTool.has(block.id));
    const open = asking || (choice ?? active);
    return (
      <div className="timeline">
        <button type="button" className="timeline-toggle" aria-expanded={open} onClick={() => setChoice(!open)}>
          {active ? <RunningLabel /> : finishedLabel(blocks, t)}
          <Chevron open={open} />
        </button>
        {open && (
          <div className="timeline-steps">
            {blocks.map((block, index) => {
              const key = block.kind === "tool" ? block.id || `t-${index}` : `th-${index}`;
              if (block.kind === "tool") return <ToolStep key={key} tool={block} {...stepProps(key)} />;
              const working = active && index === blocks.length - 1;
              return <ThinkingStep key={key} text={block.text} working={working} {...stepProps(key)} />;
            })}
          </div>
        )}
      </div>
    );
  },
  // The list of blocks is made anew with every delta into the message, the blocks in it are not.
  (old, next) => old.live === next.live && sameFields(old.blocks, next.blocks),
);
