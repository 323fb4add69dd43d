import { memo, useState } from "react";
import type { TodoItem } from "../../../agent/statusPayloads";
import { todoProgress } from "../../../chat/format";
import { useI18n } from "../../../i18n/I18nContext";
import { classNames } from "../../../ui/classNames";
import { IconList } from "../../../ui/icons";
import { Chevron } from "../Chevron";
import { TodoList } from "./TodoList";

interface TodoPanelProps {
  todos: readonly TodoItem[];
  /** Whether the agent is at work; the spinner of a task in progress turns only then. */
  running?: boolean;
}

/** The agent's task list, above the composer. Shows nothing while there are no tasks. */
export const TodoPanel = memo(function TodoPanel({ todos, running }: TodoPanelProps) {
  const { t } = useI18n();
  const [open, setOpen] = useState(true);
  const { done, total } = todoProgress(todos);
  if (total === 0) return null;
  return (
    <div className="todo-wrap">
      <div className={classNames("todo-panel", running && "todo-running")}>
        <button type="button" className="todo-head" aria-expanded={open} onClick={() => setOpen(!open)}>
          <IconList size={14} />
          <strong>{t("todo.title")}</strong>
          <span className="todo-progress">{t("todo.progress", { done, total })}</span>
          <span className="todo-bar">
            <span className="todo-bar-fill" style={{ width: `${Math.round((100 * done) / total)}%` }} />
          </span>
          <Chevron open={open} />
        </button>
        {open && (
          // biome-ignore lint/a11y/noNoninteractiveTabindex: a long list scrolls, which the keyboard can do only with the focus
          <section className="todo-body" tabIndex={0} aria-label={t("todo.title")}>
            <TodoList todos={todos} />
          </section>
        )}
      </div>
    </div>
  );
});
