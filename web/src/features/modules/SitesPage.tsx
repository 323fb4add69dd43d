import type { SubmitEvent } from "react";
import type { Site } from "../../backend/catalog";
import { openInSystemBrowser } from "../../backend/commands";
import { useI18n } from "../../i18n/I18nContext";
import { focusList, focusPart } from "../../ui/focusPlaces";
import { IconExternal, IconPlus, IconSites } from "../../ui/icons";
import { ModulePage } from "../../ui/ModulePage";
import { Card, DeleteButton } from "./cards";
import { type DraftProps, EMPTY_SITE_DRAFT, type SiteDraft, siteFromDraft } from "./drafts";

export interface SitesPageProps {
  sites: readonly Site[];
  onSaveSites: (sites: readonly Site[]) => void;
}

export function SitesPage({ sites, onSaveSites, draft, onDraft }: SitesPageProps & DraftProps<SiteDraft>) {
  const { t } = useI18n();
  const add = (event: SubmitEvent) => {
    event.preventDefault();
    const site = siteFromDraft(draft, Date.now());
    if (!site) return;
    onSaveSites([site, ...sites]);
    onDraft(EMPTY_SITE_DRAFT);
  };
  return (
    <ModulePage icon={IconSites} title={t("sidebar.sites")} description={t("modules.sitesDesc")}>
      <form className="site-add-form" onSubmit={add}>
        <input
          className="field"
          placeholder={t("modules.siteNamePlaceholder")}
          aria-label={t("modules.siteNamePlaceholder")}
          value={draft.name}
          onChange={(event) => onDraft({ ...draft, name: event.target.value })}
        />
        <input
          className="field"
          placeholder={t("modules.siteUrlPlaceholder")}
          aria-label={t("browser.address")}
          spellCheck={false}
          value={draft.address}
          onChange={(event) => onDraft({ ...draft, address: event.target.value })}
        />
        <button type="submit" className="btn btn-primary" disabled={!draft.address.trim()}>
          <IconPlus size={15} />
          {t("modules.addSite")}
        </button>
      </form>
      <div className="module-grid" {...focusList("sites")}>
        {sites.map((site) => (
          <Card
            key={site.id}
            focusKey={site.id}
            icon={IconSites}
            title={site.name}
            tag={<span className="module-pill">{site.kind}</span>}
            footer={
              <>
                <button
                  type="button"
                  className="btn"
                  onClick={() => openInSystemBrowser(site.url)}
                  {...focusPart("open")}
                >
                  <IconExternal size={14} />
                  {t("modules.openInBrowser")}
                </button>
                <DeleteButton onClick={() => onSaveSites(sites.filter((other) => other !== site))} />
              </>
            }
          >
            <p className="module-path truncate" title={site.url}>
              {site.url}
            </p>
          </Card>
        ))}
      </div>
    </ModulePage>
  );
}
