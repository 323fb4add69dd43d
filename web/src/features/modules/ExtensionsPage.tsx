import type { AgentCommandInfo } from "../../agent/responses";
import type { AgentCapabilities } from "../../agent/statusPayloads";
import { withPositions } from "../../base/lists";
import { useI18n } from "../../i18n/I18nContext";
import { classNames } from "../../ui/classNames";
import { IconExtensions } from "../../ui/icons";
import { ModulePage } from "../../ui/ModulePage";
import { Card, Section } from "./cards";

const QUICK_COMMANDS = ["/plan", "/compact", "/usage", "/help"];

export interface ExtensionsPageProps {
  project: string | null;
  planOn: boolean;
  busy: boolean;
  /** Undefined unless an agent is running. */
  capabilities: AgentCapabilities | undefined;
  commands: readonly AgentCommandInfo[];
  onRunCommand: (text: string) => void;
}

export function ExtensionsPage({ project, planOn, busy, capabilities, commands, onRunCommand }: ExtensionsPageProps) {
  const { t } = useI18n();
  return (
    <ModulePage icon={IconExtensions} title={t("sidebar.extensions")} description={t("modules.extensionsDesc")}>
      <Section label={t("modules.quickCommands")}>
        <div className="row ext-command-row">
          {QUICK_COMMANDS.map((command) => (
            <button
              key={command}
              type="button"
              className="btn"
              disabled={!project || busy}
              onClick={() => onRunCommand(command)}
            >
              {command === "/plan" ? `${command} (${t(planOn ? "topbar.planOn" : "topbar.plan")})` : command}
            </button>
          ))}
        </div>
      </Section>
      {capabilities ? (
        <Loaded capabilities={capabilities} commands={commands} />
      ) : (
        <p className="module-empty">{t("extensions.notRunning")}</p>
      )}
    </ModulePage>
  );
}

function Loaded({
  capabilities,
  commands,
}: {
  capabilities: AgentCapabilities;
  commands: readonly AgentCommandInfo[];
}) {
  const { t } = useI18n();
  const { shell, platform, tools, mcp } = capabilities;
  return (
    <>
      <p className="fine">
        {t("extensions.shell", { shell: shell === "powershell" ? "PowerShell" : "bash", platform })}
      </p>
      <Listing
        label={t("modules.activeTools")}
        items={tools.map(({ name, description, active }) => ({
          name,
          description,
          pill: t(active ? "extensions.active" : "extensions.off"),
          ok: active,
        }))}
      />
      <Listing
        label={t("extensions.mcpTitle")}
        whenEmpty={t("extensions.mcpNone")}
        items={mcp.map(({ name, tools: count, status }) => ({
          name,
          pill: status === "connected" ? t("extensions.mcpTools", { count }) : t("extensions.mcpConnecting"),
          ok: status === "connected",
        }))}
      />
      <Listing
        label={t("extensions.commandsTitle")}
        whenEmpty={t("extensions.commandsNone")}
        items={commands.map(({ name, description, source }) => ({ name: `/${name}`, description, pill: source }))}
      />
    </>
  );
}

interface ListingProps {
  label: string;
  items: readonly { name: string; description?: string; pill?: string; ok?: boolean }[];
  whenEmpty?: string;
}

function Listing({ label, items, whenEmpty }: ListingProps) {
  return (
    <Section label={label}>
      {items.length === 0 && whenEmpty ? (
        <p className="module-empty">{whenEmpty}</p>
      ) : (
        <div className="module-grid">
          {withPositions(items).map(([position, { name, description, pill, ok }]) => (
            <Card
              key={position}
              title={<code>{name}</code>}
              tag={pill && <span className={classNames("module-pill", ok && "module-pill-ok")}>{pill}</span>}
            >
              {description && <p className="fine">{description}</p>}
            </Card>
          ))}
        </div>
      )}
    </Section>
  );
}
