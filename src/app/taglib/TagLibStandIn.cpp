// The tag library's entry points. The program only checks that they exist; the station's own
// programs do the tag work, so every call here reports "nothing done". TAGLIB_EXPORT, set by the
// build, exports a name the way the platform does.

TAGLIB_EXPORT int ReadTag(const char* /*fileName*/, void* /*tag*/) { return 0; }
TAGLIB_EXPORT int WriteTag(const char* /*fileName*/, const void* /*tag*/) { return 0; }
TAGLIB_EXPORT int WriteArtwork(const char* /*fileName*/, const void* /*data*/, int /*size*/) {
  return 0;
}
TAGLIB_EXPORT int ReadAudioProperties(const char* /*fileName*/, void* /*properties*/) { return 0; }
TAGLIB_EXPORT void TagLib_SetTagCodePage(unsigned /*codePage*/) {}
