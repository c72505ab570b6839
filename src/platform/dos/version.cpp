// SSH.COM's version, a line of its own in the image for FIND "Vorn"
// SSH.COM or a file viewer: LF before it, CR LF after, no terminating NUL.
// Nothing refers to it: the section is kept at --gc-sections by its
// retain flag ("R").
__asm__(".section .rodata.version,\"aR\"\n"
        ".ascii \"\\nVorn " VORN_VERSION "\\r\\n\"\n"
        ".previous");
