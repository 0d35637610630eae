// Anchors the shared precompiled headers; compiles to nothing.
