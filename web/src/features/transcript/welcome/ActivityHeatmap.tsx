import { memo } from "react";
import type { SessionSummary } from "../../../backend/answers";
import { useI18n } from "../../../i18n/I18nContext";
import { buildHeatmap, HEATMAP_COLUMNS } from "./heatmap";

export const ActivityHeatmap = memo(function ActivityHeatmap({ sessions }: { sessions: readonly SessionSummary[] }) {
  const { lang, t } = useI18n();
  const times = sessions.map((session) => session.modified_ms);
  const { cells, months } = buildHeatmap(times, new Date());
  const monthName = new Intl.DateTimeFormat(lang, { month: "short" });
  return (
    <div className="activity-heatmap" role="img" aria-label={t("welcome.activityTitle")}>
      <div className="activity-grid">
        {cells.map(({ day, level }) => (
          <span key={day} className={`activity-cell level-${level}`} />
        ))}
      </div>
      <div className="activity-months">
        {months.map(({ column, date }, index) => (
          <span
            key={column}
            style={{ gridColumn: `${column + 1} / ${(months[index + 1]?.column ?? HEATMAP_COLUMNS) + 1}` }}
          >
            {monthName.format(date)}
          </span>
        ))}
      </div>
    </div>
  );
});
