# The speech driver stand-in of a session of tools/timbrale-setup (run,
# demo): sourced, not run.
#   standin_start TMBSPEAK [OPTIONS...]
#       A stand-in that is already installed (the user's own, which the
#       programs reach first, from 60h on) is used and kept. Otherwise one is
#       started with the options; standin_ours then holds its interrupt (6X).
#   standin_stop
#       Unloads the stand-in that standin_start started, by its interrupt,
#       and no other (one the user started meanwhile stays).
standin_ours=""
standin_program=""

# The runtime directory where the stand-ins listen, as the programs find it.
standin_runtime_dir() {
    if [ -n "${TIMBRALE_RUNTIME_DIR:-}" ]; then
        printf '%s\n' "$TIMBRALE_RUNTIME_DIR"
    elif [ -n "${XDG_RUNTIME_DIR:-}" ]; then
        printf '%s\n' "$XDG_RUNTIME_DIR/timbrale"
    else
        printf '/tmp/timbrale-%s\n' "$(id -u)"
    fi
}

# The first interrupt from 60h at which a resident program listens (a socket
# that accepts; one left behind by a killed stand-in does not); none: status 1.
standin_listening() {
    perl -MSocket -MIO::Socket::UNIX -e '
        for my $n (0 .. 15) {
            my $path = sprintf("%s/int6%X", $ARGV[0], $n);
            if (-S $path && IO::Socket::UNIX->new(Type => SOCK_STREAM, Peer => $path)) {
                printf("6%X\n", $n);
                exit 0;
            }
        }
        exit 1;' "$(standin_runtime_dir)"
}

standin_start() { # tmbspeak [options...]
    standin_program=$1
    shift
    local found said
    if found=$(standin_listening); then
        echo "Using the speech driver stand-in already at interrupt ${found}h (left running)."
        return 0
    fi
    said=$("$standin_program" "$@") || {
        echo "The speech driver stand-in did not start: the programs run silently." >&2
        return 0
    }
    printf '%s\n' "$said"
    standin_ours=$(printf '%s\n' "$said" | sed -n 's/.*installed at interrupt \(6[0-9A-F]\)h.*/\1/p')
}

standin_stop() {
    [ -n "$standin_ours" ] || return 0
    "$standin_program" --unload --int "$standin_ours" >/dev/null 2>&1 || true
    standin_ours=""
}
