import type { JsonObject } from "../../../base/read";
import { useI18n } from "../../../i18n/I18nContext";
import type { TranslationKey } from "../../../i18n/keys";
import { classNames } from "../../../ui/classNames";
import type { TwoClickConfirm } from "../../../ui/useTwoClickConfirm";
import type { MemoryAction } from "../../../workspace/memory/Memory";
import type { MemoryState } from "../../../workspace/memory/memoryResult";
import { Card, CardLine, Page, Row, Section, SwitchRow } from "../rows";

const SWITCHES = [
  { name: "enabled", title: "settings.memoryEnabled" },
  { name: "global", title: "settings.globalMemory" },
  { name: "workspace", title: "settings.projectMemory" },
  { name: "learn", title: "settings.memoryLearn" },
] as const;

export interface MemorySettingsPageProps {
  memory: MemoryState | null;
  project: string | null;
  agentDir: string | null;
  /** A change shows once its answer comes back as `memory`, so a failed one leaves everything as it was. */
  onMemory: MemoryAction;
  onOpenMemory: () => void;
  onClose: () => void;
}

type PageProps = MemorySettingsPageProps & { confirm: TwoClickConfirm };
type SectionProps = PageProps & { memory: MemoryState };

export function MemorySettingsPage(props: PageProps) {
  const { memory, agentDir } = props;
  const { t } = useI18n();
  return (
    <Page title={t("settings.nav.memory")} subtitle={t("settings.memoryDesc")}>
      {memory ? (
        <>
          <Switches {...props} memory={memory} />
          <Counts {...props} memory={memory} />
          <Clearing {...props} memory={memory} />
        </>
      ) : (
        <Card>
          <CardLine>{t("settings.memoryUnavailable")}</CardLine>
        </Card>
      )}
      <p className="fine">{t("settings.memoryStored", { path: `${agentDir ?? "~/.quorvel/agent"}/memory` })}</p>
    </Page>
  );
}

function Switches({ memory: { settings }, onMemory }: SectionProps) {
  const { t } = useI18n();
  return (
    <Section title={t("settings.memoryBehavior")}>
      <Card>
        {SWITCHES.map(({ name, title }) => (
          <SwitchRow
            key={name}
            title={t(title)}
            description={t(`${title}Desc`)}
            checked={settings[name]}
            disabled={name !== "enabled" && !settings.enabled}
            onChange={(on) => onMemory("settings", { patch: { [name]: on } })}
          />
        ))}
      </Card>
    </Section>
  );
}

function Counts({ memory: { global, workspace, workspaces }, onOpenMemory, onClose }: SectionProps) {
  const { t } = useI18n();
  const total = [global, ...workspaces].reduce((sum, { entries }) => sum + entries.length, 0);
  const openMemory = () => {
    onClose();
    onOpenMemory();
  };
  return (
    <Section title={t("settings.memoryNotes")}>
      <Card>
        <div className="settings-row">
          <div className="settings-row-text">
            <p>{t("settings.memoryCountGlobal", { count: global.entries.length })}</p>
            {workspace && <p>{t("settings.memoryCountWorkspace", { count: workspace.entries.length })}</p>}
            <p>{t("settings.memoryCountAll", { count: total, workspaces: workspaces.length })}</p>
          </div>
          <button type="button" className="btn" onClick={openMemory}>
            {t("settings.memoryOpen")}
          </button>
        </div>
      </Card>
    </Section>
  );
}

function Clearing({ memory, project, confirm: { armed, arm }, onMemory }: SectionProps) {
  const { t } = useI18n();
  const row = (title: TranslationKey, payload: JsonObject) => (
    <Row title={t(title)}>
      <button
        type="button"
        className={classNames("btn", title === armed && "btn-danger")}
        onClick={() => arm(title) && onMemory("clear", payload)}
      >
        {t(title === armed ? "settings.memoryConfirm" : "memory.delete")}
      </button>
    </Row>
  );
  return (
    <Section title={t("settings.memoryClear")}>
      <Card>
        {memory.workspace && project && row("settings.memoryClearWorkspace", { scope: "workspace", root: project })}
        {row("settings.memoryClearGlobal", { scope: "global" })}
        {row("settings.memoryClearAll", { scope: "all" })}
      </Card>
    </Section>
  );
}
