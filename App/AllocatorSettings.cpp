// The allocator's settings, read by jemalloc when the process starts: its
// heap on transparent huge pages (where the system allows them), so that the
// frame's passes over a large crowd do not pay a TLB miss per object. The
// MALLOC_CONF environment variable still overrides it for a run.
extern "C" {
const char* malloc_conf = "thp:always,metadata_thp:auto";
}
