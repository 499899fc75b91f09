#pragma once
// The station's remote-control interface: GET actions getplaylist2, playbackinfo, delete and
// move with user and pass in the query, and the voice-track insert as a form POST to "/".
// Wrong credentials and malformed requests get a non-2xx status with a plain-text reason; a
// delete or move out of range gets a 200 reply other than "OK". A request body above the limit
// is answered 413 and never held in memory beyond the limit.
//
// Threading: the server calls the handlers from its worker threads; the playlist and the store
// guard themselves.

#include <httplib.h>

#include <string>

#include "StationPlaylist.h"
#include "VoiceTrackStore.h"

namespace linkdesk::sim {

class RequestHandlers {
 public:
  RequestHandlers(std::string user, std::string pass, size_t maxBody, StationPlaylist& playlist,
                  VoiceTrackStore& store);

  // Installs the routes, the body limit and a logger that writes one line per request (method, action, status;
  // never the credentials) to standard output.
  void Register(httplib::Server& server);

 private:
  void HandleGet(const httplib::Request& request, httplib::Response& response);
  void HandleInsert(const std::string& body, httplib::Response& response);
  bool Authorized(const std::string& user, const std::string& pass) const;

  std::string user_;
  std::string pass_;
  size_t max_body_;
  StationPlaylist& playlist_;
  VoiceTrackStore& store_;
};

}  // namespace linkdesk::sim
