import type { GitInfo } from "../../../backend/answers";
import { useI18n } from "../../../i18n/I18nContext";
import { BranchPill } from "../../../ui/BranchPill";
import { Card, FolderRow, Page } from "../rows";

export interface GitPageProps {
  project: string | null;
  git: GitInfo | null;
}

export function GitPage({ project, git }: GitPageProps) {
  const { t } = useI18n();
  return (
    <Page title={t("settings.nav.git")}>
      <Card>
        <FolderRow project={project} description={project}>
          {git?.branch && <BranchPill branch={git.branch} changed={git.dirty} />}
        </FolderRow>
      </Card>
    </Page>
  );
}
