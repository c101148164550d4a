/*
 * Chooses and holds the engine's social client, picking the scripted or offline one when
 * SocialNetwork is constructed and letting install replace it later.
 */
#include "platform/services/SocialClient.h"

#include "platform/services/OfflineSocialClient.h"
#include "platform/services/ScriptedSocialClient.h"

namespace tw::social {

namespace {
SocialClientKind defaultKind = SocialClientKind::Offline;
}

// Read only in the SocialNetwork constructor, so a later call does not change an existing
// network's client.
void setDefaultSocialClientKind(SocialClientKind kind) { defaultKind = kind; }

SocialNetwork::SocialNetwork() {
  if (defaultKind == SocialClientKind::Scripted) install(std::make_unique<ScriptedSocialClient>());
  else install(std::make_unique<OfflineSocialClient>());
}

SocialNetwork::~SocialNetwork() = default;

void SocialNetwork::install(std::unique_ptr<SocialClient> client) { client_ = std::move(client); }

ScriptedSocialClient* SocialNetwork::scripted() const { return dynamic_cast<ScriptedSocialClient*>(client_.get()); }

}  // namespace tw::social
