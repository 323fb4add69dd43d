import { type CSSProperties, memo, useEffect, useLayoutEffect, useRef, useState } from "react";
import { flushSync } from "react-dom";
import type { SessionSummary } from "../../../backend/answers";
import { useI18n } from "../../../i18n/I18nContext";
import { buildHeatmap, fittingLabels, localDay } from "./heatmap";

/** The least room between two month names, in pixels. */
const LABEL_GAP = 6;

/**
 * Timers run on a clock that stands still while the computer sleeps, so one set for midnight may wake long after it:
 * looking again at least this often bounds how late the map can be after a night with the lid closed. A look that finds
 * the same day renders nothing.
 */
const LONGEST_WAIT_MS = 60 * 1000;

/** Today's local midnight, which moves on at the next one. */
function useToday(): number {
  const [today, setToday] = useState(() => localDay(new Date()).getTime());
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout>;
    const follow = () => {
      const now = new Date();
      setToday(localDay(now).getTime());
      // The next midnight by the calendar: the day may be 23 or 25 hours long.
      timer = setTimeout(follow, Math.min(localDay(now, 1).getTime() - now.getTime(), LONGEST_WAIT_MS));
    };
    follow();
    return () => clearTimeout(timer);
  }, []);
  return today;
}

interface MonthName {
  column: number;
  columns: number;
  name: string;
}

/**
 * Each name stands at its month's first column, or ends at the row's end where it would run past it. In a narrow row
 * they would run into each other, so only those that fit whole, apart from the others, are shown; the others keep their
 * place unseen, to be measured again.
 */
function MonthLabels({ names }: { names: readonly MonthName[] }) {
  const row = useRef<HTMLDivElement>(null);
  // A text, so that measuring the same again renders nothing anew.
  const [shown, setShown] = useState<string | null>(null);
  const labels = names.map(({ column, columns, name }) => `${column}:${columns}:${name}`).join();
  useLayoutEffect(() => {
    const element = row.current;
    if (!labels || !element) return;
    const texts = Array.from(element.querySelectorAll<HTMLElement>(".activity-month-name"));
    // The observer is told of the first sizes, as of every later one, once the engine has laid the page out and before
    // it paints: measuring then costs no layout of its own, and rendering at once keeps the names that do not fit out of
    // every frame. The names themselves are watched too, as a font that arrives late widens them in a row that stays.
    const observer = new ResizeObserver(() => {
      const { left: rowLeft, width } = element.getBoundingClientRect();
      const boxes = texts.map((text) => {
        const box = text.getBoundingClientRect();
        return { left: box.left - rowLeft, right: box.right - rowLeft, columns: Number(text.dataset.columns) };
      });
      flushSync(() => setShown(fittingLabels(boxes, width, LABEL_GAP).join()));
    });
    observer.observe(element);
    for (const text of texts) observer.observe(text);
    return () => observer.disconnect();
  }, [labels]);
  // No name fits at all in an empty text.
  const visible = new Set(shown ? shown.split(",").map(Number) : []);
  return (
    <div className="activity-months" ref={row}>
      {names.map(({ column, columns, name }, index) => (
        <span
          key={column}
          className={shown === null || visible.has(index) ? "activity-month" : "activity-month activity-month-hidden"}
          style={{ "--column": column } as CSSProperties}
        >
          <span className="activity-month-name" data-columns={columns}>
            {name}
          </span>
        </span>
      ))}
    </div>
  );
}

export const ActivityHeatmap = memo(function ActivityHeatmap({ sessions }: { sessions: readonly SessionSummary[] }) {
  const { lang, t } = useI18n();
  const today = useToday();
  const times = sessions.map((session) => session.modified_ms);
  const { cells, months } = buildHeatmap(times, new Date(today));
  const monthName = new Intl.DateTimeFormat(lang, { month: "short" });
  return (
    <div className="activity-heatmap" role="img" aria-label={t("welcome.activityTitle")}>
      <div className="activity-grid">
        {cells.map(({ day, level }) => (
          <span key={day} className={`activity-cell level-${level}`} />
        ))}
      </div>
      <MonthLabels names={months.map(({ date, ...place }) => ({ ...place, name: monthName.format(date) }))} />
    </div>
  );
});
