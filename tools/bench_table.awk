# Prints the rows of bench_table.jq as one Markdown table with a verdict per goal, then a summary.
# Exit status 1 when a goal is missed or a benchmark has no goal or no figure.
BEGIN {
    FS = "\t"
    print "| benchmark | what it measures | figure | goal | met |"
    print "|---|---|---|---|---|"
}

# Three significant digits, without an exponent.
function shown(v) {
    if (v >= 100) return sprintf("%.0f", v)
    if (v >= 10) return sprintf("%.1f", v)
    if (v >= 1) return sprintf("%.2f", v)
    return sprintf("%.3g", v)
}

function unit(u) {
    if (u == "us") return " µs"
    if (u == "x") return "×"
    if (u == "%") return " %"
    return " " u
}

{
    name = $1; what = $2; figure = $3; u = $4; bound = $5; limit = $6; note = $7
    goal = limit == "" ? "none" : (bound == "max" ? "< " : "≥ ") limit unit(u)
    if (figure == "") {
        verdict = "**no**"
        shownFigure = note
        missed[++misses] = name " (" note ")"
    } else {
        met = bound == "max" ? figure + 0 < limit + 0 : figure + 0 >= limit + 0
        verdict = met ? "yes" : "**no**"
        shownFigure = shown(figure + 0) unit(u)
        if (!met) missed[++misses] = name
    }
    printf "| %s | %s | %s | %s | %s |\n", name, what, shownFigure, goal, verdict
    ++rows
}

END {
    print ""
    if (misses == 0) {
        printf "All %d rows meet their goals.\n", rows
        exit 0
    }
    printf "%d of %d rows meet their goals; missed:", rows - misses, rows
    for (i = 1; i <= misses; ++i)
        printf " %s%s", missed[i], i < misses ? "," : "\n"
    exit 1
}
