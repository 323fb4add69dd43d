import type { TodoItem } from "../../../agent/statusPayloads";
import { withPositions } from "../../../base/lists";
import { useI18n } from "../../../i18n/I18nContext";
import { IconCheck } from "../../../ui/icons";

export function TodoList({ todos }: { todos: readonly TodoItem[] }) {
  const { t } = useI18n();
  return (
    <ul className="todo-list">
      {withPositions(todos).map(([position, { content, status, priority }]) => (
        <li key={position} className={`todo-row todo-row-${status}`} title={t(`todo.status.${status}`)}>
          <span className="todo-mark" role="img" aria-label={t(`todo.status.${status}`)}>
            {status === "completed" && <IconCheck size={10} strokeWidth={3} />}
            {status === "in_progress" && <span className="step-spinner" />}
          </span>
          <span className="todo-content">{content}</span>
          <span className={`todo-priority todo-priority-${priority}`}>{t(`todo.priority.${priority}`)}</span>
        </li>
      ))}
    </ul>
  );
}
