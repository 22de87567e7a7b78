# Prints "URIs<TAB>suites<TAB>Signed-By" of each deb822 stanza whose Types hold `want` and
# whose component main is for this release (`suite` or `suite`-updates, -security ...).
function ours(list,    n, i, w, out) {
  n = split(list, w, /[ \t]+/); out = ""
  for (i = 1; i <= n; i++) if (w[i] == suite || index(w[i], suite "-") == 1) out = out " " w[i]
  return substr(out, 2)
}
function flush(    mine) {
  mine = ours(suites)
  if (types ~ ("(^| )" want "( |$)") && mine != "" && comps ~ /(^| )main( |$)/ &&
      uris != "" && enabled != "no")
    print uris "\t" mine "\t" keyring
  types = suites = comps = uris = keyring = enabled = ""
}
BEGIN { FS = ":[ \t]*" }
FNR == 1 { flush() }
/^[ \t]*#/ { next }
/^[ \t]*$/ { flush(); next }
{
  key = tolower($1); value = substr($0, index($0, ":") + 1); gsub(/^[ \t]+|[ \t]+$/, "", value)
  if (key == "types") types = value
  else if (key == "uris") uris = value
  else if (key == "suites") suites = value
  else if (key == "components") comps = value
  else if (key == "signed-by") keyring = value
  else if (key == "enabled") enabled = tolower(value)
}
END { flush() }
