# The Debian packages the project needs; sourced by the scripts. The debugger
# prints where a stuck test stood (tests/support/testtimelimit.h).
KQ_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libwxgtk3.2-dev libserialport-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth locales-all openbox unzip srecord fonts-wine
  desktop-file-utils shared-mime-info
  clang libclang-rt-dev
  gdb
  librapidcheck-dev
)

kq_install_packages() {
  local missing=()
  local p
  for p in "${KQ_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}
