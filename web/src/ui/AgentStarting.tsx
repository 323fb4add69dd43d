/** Fills the free room of a flex column with a spinner and says what is being waited for. */
export function AgentStarting({ label }: { label: string }) {
  return (
    <div className="agent-starting" role="status" aria-live="polite">
      <span className="agent-starting-spinner" aria-hidden="true" />
      <span className="agent-starting-label">{label}</span>
    </div>
  );
}
