// Sanitizer builds only. The GL driver (Mesa) keeps some allocations for the life of the process, reachable
// from its own globals; SDL unloads the driver with the last GL context, and LeakSanitizer then reports those
// blocks as lost, with stacks it can no longer name. Keeping shared libraries loaded keeps them reachable.
#if defined(__SANITIZE_ADDRESS__)

extern "C" int dlclose(void* /*handle*/) {
    return 0;
}

#endif
