/*
 * Describes the persisted properties of the player collection items to a PropertyVisitor, one call
 * per field in a fixed order. It also gives each broadcast output an EncoderID that no other
 * output in its collection uses when the output is added. Remote-user permission names are listed
 * in TRemoteUserPermission order, so name i matches bit i of Permissions.
 */
#include "config/PlayerItems.h"

#include "config/RandomDraw.h"

namespace linkdesk {
namespace {

// The order must match TRemoteUserPermission, since position i maps to bit i; reordering either
// side changes which permission a stored name sets.
constexpr std::string_view kRemoteUserPermissionNames[] = {"upAdmin", "upPlaylist", "upRemoteAds",
                                                           "upPlaybackInfo"};
constexpr int kEncoderIDLength = 4;

std::string RandomEncoderID() {
  std::string id;
  // RandomInRange is inclusive, so 0..25 gives 'A'..'Z', and four draws give 26^4 = 456976
  // possible ids.
  for (int i = 0; i < kEncoderIDLength; ++i) id += static_cast<char>('A' + RandomInRange(0, 25));
  return id;
}

}  // namespace

void TBroadcastOutput::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Boolean("bEnabled", bEnabled);
  visitor.Boolean("bPublic", bPublic);
  visitor.String("sServer", sServer);
  visitor.Boolean("bTLS", bTLS);
  visitor.String("sPassword", sPassword);
  visitor.String("sAdminPassword", sAdminPassword);
  visitor.Integer("iFormat", iFormat);
  visitor.Integer("iBitrate", iBitrate);
  visitor.Integer("iEncoding", iEncoding);
  visitor.Integer("iSampleRate", iSampleRate);
  visitor.Integer("iChannels", iChannels);
  visitor.Integer("ReconnectMS", ReconnectMS);
  visitor.Boolean("OverrideInfo", OverrideInfo);
  visitor.String("sStreamTitle", sStreamTitle);
  visitor.String("sStreamUrl", sStreamUrl);
  visitor.String("sStreamGenre", sStreamGenre);
  visitor.String("sStreamDescription", sStreamDescription);
  visitor.String("sBroadcastICQ", sBroadcastICQ);
  visitor.String("sBroadcastAIM", sBroadcastAIM);
  visitor.String("sBroadcastIRC", sBroadcastIRC);
  visitor.String("sDisplayName", sDisplayName);
  visitor.Boolean("bDoNotSendMetadata", bDoNotSendMetadata);
  visitor.Boolean("bUseCustomTitleFormat", bUseCustomTitleFormat);
  visitor.String("sCustomTitleFormat", sCustomTitleFormat);
  visitor.String("sRelayAddress", sRelayAddress);
  visitor.Integer("iRelayType", iRelayType);
  visitor.Boolean("bUseRelay", bUseRelay);
  visitor.String("sRelayMount", sRelayMount);
  visitor.Boolean("bRelaySSL", bRelaySSL);
  visitor.String("EncoderID", EncoderID);
}

void TBroadcastOutputs::Added(TBroadcastOutput& item) {
  // Every other item is checked, and the new item is skipped by address, so its own current id
  // never counts as a clash.
  auto taken = [this, &item](const std::string& id) {
    for (const auto& other : items_) {
      if (other.get() != &item && other->EncoderID == id) return true;
    }
    return false;
  };
  // Any EncoderID the item already had is replaced by at least one fresh draw.
  do {
    item.EncoderID = RandomEncoderID();
  } while (taken(item.EncoderID));
}

void TCustomEncoder::DescribeProperties(PropertyVisitor& visitor) {
  visitor.String("Name", Name);
  visitor.String("CommandLine", CommandLine);
  visitor.String("ContentType", ContentType);
}

void THTTPRequest::DescribeProperties(PropertyVisitor& visitor) {
  visitor.String("Name", Name);
  // Only this property passes a third argument, true, which matches the field's initializer.
  visitor.Boolean("Enabled", Enabled, true);
  visitor.String("URL", URL);
  visitor.String("RequestType", RequestType);
  visitor.Boolean("NotifyPlayback", NotifyPlayback);
  visitor.Boolean("NotifyServer", NotifyServer);
  visitor.Boolean("NotifySilence", NotifySilence);
  visitor.Boolean("NotifyErrors", NotifyErrors);
}

void TRemoteUser::DescribeProperties(PropertyVisitor& visitor) {
  visitor.String("Username", Username);
  visitor.String("Password", Password);
  visitor.Set("Permissions", Permissions, kRemoteUserPermissionNames, std::nullopt);
}

}  // namespace linkdesk
