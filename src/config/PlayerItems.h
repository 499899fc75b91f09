#pragma once
// The collection items of the player configuration other than the effects chain: broadcast
// outputs, custom encoders, HTTP notification requests and remote users. Linkdesk only carries
// them through for the station's other programs.

#include <cstdint>
#include <string>

#include "settings/Persistent.h"

namespace linkdesk {

class TBroadcastOutput : public TCollectionItem {
 public:
  bool bEnabled = false;
  bool bPublic = false;
  std::string sServer;
  bool bTLS = false;
  std::string sPassword;
  std::string sAdminPassword;
  int32_t iFormat = 0;
  int32_t iBitrate = 128;
  int32_t iEncoding = 0;
  int32_t iSampleRate = 44100;
  int32_t iChannels = 2;
  int32_t ReconnectMS = 5000;
  bool OverrideInfo = false;
  std::string sStreamTitle;
  std::string sStreamUrl;
  std::string sStreamGenre;
  std::string sStreamDescription;
  std::string sBroadcastICQ;
  std::string sBroadcastAIM;
  std::string sBroadcastIRC;
  std::string sDisplayName;
  bool bDoNotSendMetadata = false;
  bool bUseCustomTitleFormat = false;
  std::string sCustomTitleFormat;
  std::string sRelayAddress;
  int32_t iRelayType = 0;
  bool bUseRelay = false;
  std::string sRelayMount;
  bool bRelaySSL = false;
  // Four capital letters, unique within the collection (drawn when the item is added).
  std::string EncoderID;

  std::string_view ClassName() const override { return "TBroadcastOutput"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TBroadcastOutputs : public TOwnedCollection<TBroadcastOutput> {
 protected:
  // Draws EncoderID again until no other item has the same one.
  void Added(TBroadcastOutput& item) override;
};

class TCustomEncoder : public TCollectionItem {
 public:
  std::string Name;
  std::string CommandLine;
  std::string ContentType;

  std::string_view ClassName() const override { return "TCustomEncoder"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TCustomEncoders : public TOwnedCollection<TCustomEncoder> {};

class THTTPRequest : public TCollectionItem {
 public:
  std::string Name;
  bool Enabled = true;
  std::string URL;
  std::string RequestType = "GET";
  bool NotifyPlayback = true;
  bool NotifyServer = false;
  bool NotifySilence = false;
  bool NotifyErrors = false;

  std::string_view ClassName() const override { return "THTTPRequest"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class THTTPRequests : public TOwnedCollection<THTTPRequest> {};

enum TRemoteUserPermission : int32_t { upAdmin, upPlaylist, upRemoteAds, upPlaybackInfo };

class TRemoteUser : public TCollectionItem {
 public:
  std::string Username;
  std::string Password;
  // A set of TRemoteUserPermission: bit i stands for the member with ordinal i.
  uint32_t Permissions = 0;

  std::string_view ClassName() const override { return "TRemoteUser"; }
  void DescribeProperties(PropertyVisitor& visitor) override;
};

class TRemoteUsers : public TOwnedCollection<TRemoteUser> {};

}  // namespace linkdesk
